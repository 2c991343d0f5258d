@echo off
rem renhlp [/r] MODE [START] [DIGITS]: numbers the MP3 files of the working folder in one
rem command. Runs stamplist, stampsort (with /r: newest first), stampcut and batchgen MODE START
rem DIGITS, found in the folder of this file, stops at the first one that fails, with its exit
rem status and a line that says what to do, and then shows the batch file that batchgen wrote.
rem Each status is read right after its program ran.
rem Without a mode word, or asked for it, the help: nothing is run and no file is touched.
setlocal
set "newest_first="
:words
if "%~1"=="" goto help
if "%~1"=="/?" goto help
if "%~1"=="-h" goto help
if "%~1"=="--help" goto help
rem The words before the mode word. shift leaves %* as it was: batchgen gets the words after them.
if /i "%~1"=="/r" goto newest_first
if /i "%~1"=="-r" goto newest_first
goto mode_word
:newest_first
set "newest_first=/r"
shift
goto words
:mode_word
set "mode=%~1"
set mode_words=%1 %2 %3

rem batchgen clears the console, then shows stamplist's warnings of the files it could not list
rem and counts them: they go to a file of their own. When the chain stops before batchgen, they
rem are shown here. Where that file cannot be made, stamplist does not run, and the command
rem processor leaves the error level as it was: 1.
rem Before each step, the files it reads and writes, for the line after a failure.
set "step=stamplist"
set "reads="
set "writes=liste.tmp"
call :error_level 1
"%~dp0stamplist.exe" >NUL 2>renhlp-w.tmp
set status=%errorlevel%
if %status% neq 0 goto failed
set "step=stampsort"
set "reads=liste.tmp"
set "writes=liste-s.txt"
"%~dp0stampsort.exe" %newest_first%
set status=%errorlevel%
if %status% neq 0 goto failed
set "step=stampcut"
set "reads=liste-s.txt"
set "writes=liste.txt"
"%~dp0stampcut.exe"
set status=%errorlevel%
if %status% neq 0 goto failed
set "step=batchgen"
set "reads=liste.txt"
if "%mode%"=="rename" set "reads=neu.txt"
if "%mode%"=="move-nn" set "reads=neu.txt"
set "writes=renhlp-b.bat oder renhlp-u.bat bis renhlp-u3.bat"
"%~dp0batchgen.exe" %mode_words%
set status=%errorlevel%
if %status% neq 0 goto failed
call :remove_warnings

rem An unknown mode word, an empty list, or no name that could be used: the batch file holds its
rem two header lines and no command, and the undo files are as they were.
call :has_commands
if not errorlevel 1 goto show_batch_file
echo.
echo Nichts umzubenennen, nichts auszufuehren: renhlp-b.bat hat keinen Befehl.
echo renhlp-u.bat bis renhlp-u3.bat bleiben, wie sie waren.
exit /b 0

:show_batch_file
call :declared_code_page
echo.
type renhlp-b.bat
call :own_code_page
echo.
echo Die Befehle fuer die Umbenennung stehen oben und in renhlp-b.bat.
echo Erst lesen und pruefen, dann ausfuehren mit:
echo   renhlp-b.bat
echo renhlp-u.bat nimmt die Umbenennung wieder zurueck; weiter zurueck geht es danach
echo mit renhlp-u1.bat, dann renhlp-u2.bat, dann renhlp-u3.bat (je ein Lauf frueher).
exit /b 0

rem batchgen has shown the warnings itself, also when it failed.
:failed
if not "%step%"=="batchgen" call :show_warnings
call :remove_warnings
call :hint
exit /b %status%

:show_warnings
call :warnings_file
if errorlevel 1 exit /b 0
call :declared_code_page
type renhlp-w.tmp 1>&2
call :own_code_page
exit /b 0

:remove_warnings
call :warnings_file
if errorlevel 1 exit /b 0
del renhlp-w.tmp
exit /b 0

rem Whether renhlp-w.tmp is there as a file. A folder of that name is not ours: it is neither
rem shown nor removed, and del would ask whether to empty it.
:warnings_file
if not exist renhlp-w.tmp exit /b 1
for %%f in (renhlp-w.tmp) do set "warnings_kind=%%~af"
if /i "%warnings_kind:~0,1%"=="d" exit /b 1
exit /b 0

rem After the failure report of a step, one line: the file it could not use, by the step and its
rem failure number, and what to do. batchgen's status 1 has its own line already; stamplist's
rem is the error level left as it was when renhlp-w.tmp could not be made.
:hint
if "%step%"=="batchgen" if %status% equ 1 exit /b 0
if "%step%"=="stamplist" if %status% equ 1 goto no_warnings_file
if %status% equ 2 if "%reads%"=="neu.txt" goto no_new_names
if %status% equ 2 if defined reads goto missing
if %status% equ 5 goto denied
if %status% equ 101 goto full
>&2 echo   Hinweis: %step% ist mit Fehler %status% abgebrochen; die Fehlernummern erklaert README.md.
exit /b 0
:no_warnings_file
>&2 echo   Hinweis: renhlp-w.tmp laesst sich nicht anlegen (ein Ordner dieses Namens?): umbenennen, dann renhlp erneut.
exit /b 0
:no_new_names
>&2 echo   Hinweis: neu.txt fehlt: die neuen Namen hineinschreiben, dann renhlp erneut.
exit /b 0
:missing
>&2 echo   Hinweis: %reads% fehlt: renhlp erneut aufrufen.
exit /b 0
:denied
>&2 echo   Hinweis: kein Schreibzugriff auf %writes%: Schreibschutz aufheben oder das Programm schliessen, das sie offen hat.
exit /b 0
:full
>&2 echo   Hinweis: Datentraeger voll beim Schreiben von %writes%: Platz schaffen.
exit /b 0

rem Whether renhlp-b.bat holds a command, by its size alone: its two header lines are at most 28
rem bytes ("chcp" with a code page of up to five digits), and a command line is longer. A loop over
rem the file's lines would cost a whole pass of the command processor over every command; Wine's
rem goes on to the end even after a goto or an exit out of the loop.
:has_commands
set "batch_size=0"
if exist renhlp-b.bat for %%f in (renhlp-b.bat) do set "batch_size=%%~zf"
if %batch_size% gtr 28 exit /b 0
exit /b 1

rem The batch file and the warnings are in the code page that the batch file's second line
rem declares (a batch file of an earlier run, where this one has none, was written on this system
rem too), the console shows text in a code page of its own: both are shown in the one declared,
rem and the console's own is set back after. Without a console or a batch file nothing changes.
rem chcp reports code page 0 where there is no console.
:declared_code_page
set "console_code_page="
if not exist renhlp-b.bat exit /b 0
for /f "tokens=2 delims=:." %%c in ('chcp') do set /a "console_code_page=%%c" >NUL 2>NUL
if "%console_code_page%"=="0" set "console_code_page="
if not defined console_code_page exit /b 0
call :read_declared_code_page
if defined declared_code_page chcp %declared_code_page% >NUL 2>NUL
exit /b 0

rem The code page on the second line of renhlp-b.bat, "chcp 1252 >NUL". find reads the file at the
rem speed of a program; of the lines it finds, that one comes first.
:read_declared_code_page
set "declared_code_page="
for /f "tokens=2" %%c in ('find "chcp " ^<renhlp-b.bat') do if not defined declared_code_page set "declared_code_page=%%c"
exit /b 0

:own_code_page
if defined console_code_page chcp %console_code_page% >NUL 2>NUL
exit /b 0

:error_level
exit /b %1

:help
echo Aufruf: renhlp MODUS [START] [STELLEN]
echo renhlp fuehrt im aktuellen Ordner stamplist, stampsort, stampcut und
echo batchgen MODUS START STELLEN aus und zeigt dann renhlp-b.bat.
echo Vor MODUS:
echo   /r  die neueste Datei zuerst (auch -r)
echo.
"%~dp0batchgen.exe" --help
exit /b %errorlevel%
