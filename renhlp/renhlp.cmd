@echo off
rem renhlp [/r] [/s] MODE [START] [DIGITS]: numbers the MP3 files of the working folder in one
rem command. Runs stamplist, stampsort (with /r: newest first), stampcut and batchgen MODE START
rem DIGITS, found in the folder of this file, stops at the first one that fails, with its exit
rem status and a line that says what to do, and then shows the batch file that batchgen wrote.
rem Each status is read right after its program ran. With /s the same runs in each subfolder
rem that holds MP3 files too, and the batch files here do and undo the renames of every folder.
rem Without a mode word, or asked for it, the help: nothing is run and no file is touched.
setlocal
set "bin=%~dp0"
set "newest_first="
set "subfolders="
rem ordnen: ordergen writes renhlp-o.bat, which orders the directory entries of the MP3 files.
if "%~1"=="ordnen" goto ordnen
:words
if "%~1"=="" goto help
if "%~1"=="/?" goto help
if "%~1"=="-h" goto help
if "%~1"=="--help" goto help
rem The words before the mode word. shift leaves %* as it was: batchgen gets the words after them.
if /i "%~1"=="/r" goto newest_first
if /i "%~1"=="-r" goto newest_first
if /i "%~1"=="/s" goto with_subfolders
if /i "%~1"=="-s" goto with_subfolders
goto mode_word
:newest_first
set "newest_first=/r"
shift
goto words
:with_subfolders
set "subfolders=yes"
shift
goto words
:mode_word
set "mode=%~1"
set mode_words=%1 %2 %3
if defined subfolders goto every_folder

rem Under Wine each call of a label costs about as much as starting a program, some 20 ms: the
rem way through one folder goes by goto, and the chain comes back to the label in after_chain.
rem A failed step ends renhlp in the chain.
set "after_chain=chain_done"
goto chain
:chain_done
rem An unknown mode word, an empty list, or no name that could be used: the batch file holds its
rem two header lines and no command, and the undo files are as they were.
call :has_commands
if errorlevel 1 goto nothing_to_run
call :declared_code_page
echo.
type renhlp-b.bat
call :own_code_page
goto how_to_run

rem /s: each subfolder that holds MP3 files, then this folder, each numbered on its own. This
rem folder's renhlp-b.bat calls each subfolder's after its own commands. Its renhlp-u.bat holds
rem each subfolder's undo lines of this run, the last folder's first, before its own: a call of a
rem subfolder's renhlp-u.bat would reach another run's once a later run in that folder has moved
rem this one on to renhlp-u1.bat, while the undo files here move on with the runs made here.
rem One level deep: a subfolder's own subfolders are not looked into.
:every_folder
set /a "folders=0, albums=0, total_commands=0, total_warnings=0"
set "failed="
set "declared_code_page="
call :remove_joining_files
for /d %%d in (*) do (
    set "folder=%%d"
    call :subfolder
)
if defined failed goto every_folder_failed
if %folders% equ 0 goto own_run
if exist *.mp3 goto own_run
rem Without MP3 files here, the programs would find nothing to do, and in rename or move-nn mode
rem fail for want of a neu.txt here: the batch file here gets its header alone.
>renhlp-b.bat echo @echo off
>>renhlp-b.bat echo chcp %declared_code_page% ^>NUL
goto own_done
:own_run
>&2 echo.
>&2 echo Dieser Ordner:
set /a folders+=1
call :chain_here
if %status% neq 0 set "failed=%status%"
if defined failed goto every_folder_failed
call :declared_code_page
:own_done
call :has_commands
set "own_commands=%errorlevel%"
if %albums% gtr 0 call :join_folders
call :remove_joining_files
call :has_commands
if errorlevel 1 goto nothing_anywhere
echo.
type renhlp-b.bat
>&2 echo.
>&2 echo Zusammen: %folders% Ordner, Befehle: %total_commands%, Warnungen: %total_warnings%
call :own_code_page
if %albums% equ 0 goto how_to_run
echo.
echo renhlp-b.bat hier ruft nach seinen eigenen Befehlen die der Unterordner auf;
echo renhlp-u.bat hier nimmt sie alle zurueck.
goto how_to_run
:nothing_anywhere
>&2 echo.
>&2 echo Zusammen: %folders% Ordner, Befehle: %total_commands%, Warnungen: %total_warnings%
call :own_code_page
goto nothing_to_run
:every_folder_failed
call :own_code_page
call :remove_joining_files
exit /b %failed%

rem One subfolder. Hidden and system folders are left out, as stamplist leaves out such files,
rem and so are folders without MP3 files. Its heading comes first, so that a failure's report
rem comes under it.
:subfolder
if defined failed exit /b 0
for %%a in ("%folder%") do set "folder_attributes=%%~aa"
if /i "%folder_attributes:~3,1%"=="h" exit /b 0
if /i "%folder_attributes:~4,1%"=="s" exit /b 0
if not exist "%folder%\*.mp3" exit /b 0
>&2 echo.
>&2 echo Ordner "%folder%":
set /a folders+=1
(call )
pushd "%folder%"
if errorlevel 1 goto unreachable_subfolder
call :chain_here
if %status% neq 0 set "failed=%status%"
if %status% neq 0 goto subfolder_done
if not defined declared_code_page call :read_declared_code_page
call :has_commands
if errorlevel 1 goto subfolder_done
call :declared_code_page
echo.
type renhlp-b.bat
call :add_folder
:subfolder_done
popd
exit /b 0
:unreachable_subfolder
>&2 echo   Hinweis: der Ordner laesst sich nicht oeffnen: Zugriff pruefen, dann renhlp erneut.
set "failed=1"
exit /b 0

rem In a subfolder with commands: its lines in the batch files here, its name written as batchgen
rem writes names, quoted, a percent sign twice, in the declared code page. The forward lines go
rem to renhlp-f.tmp; its undo block goes in front of the blocks before it, in renhlp-r.tmp. A
rem subfolder that cannot be entered when the batch file runs is left out then, rather than its
rem lines run here. "(call )" clears the error level, which pushd need not do when it succeeds;
rem Wine's cmd takes "||" after pushd by an error level from before.
:add_folder
set /a albums+=1
call :double_percent
>>..\renhlp-f.tmp echo (call )
>>..\renhlp-f.tmp echo pushd "%doubled%"
>>..\renhlp-f.tmp echo if errorlevel 1 goto renhlp_%albums%
>>..\renhlp-f.tmp echo call renhlp-b.bat
>>..\renhlp-f.tmp echo popd
>>..\renhlp-f.tmp echo :renhlp_%albums%
>..\renhlp-z.tmp echo (call )
>>..\renhlp-z.tmp echo pushd "%doubled%"
>>..\renhlp-z.tmp echo if errorlevel 1 goto renhlp_%albums%
copy /b ..\renhlp-z.tmp + renhlp-u.bat ..\renhlp-z.tmp >NUL
>>..\renhlp-z.tmp echo popd
>>..\renhlp-z.tmp echo :renhlp_%albums%
if exist ..\renhlp-r.tmp copy /b ..\renhlp-z.tmp + ..\renhlp-r.tmp ..\renhlp-z.tmp >NUL
move /y ..\renhlp-z.tmp ..\renhlp-r.tmp >NUL
exit /b 0

rem The folder's name with every percent sign doubled, one letter at a time: the command
rem processor has no other way to replace a percent sign.
:double_percent
set "doubled="
set "rest=%folder%"
:double_next
if not defined rest exit /b 0
set "letter=%rest:~0,1%"
set "rest=%rest:~1%"
if "%letter%"=="%%" set "letter=%%%%"
set "doubled=%doubled%%letter%"
goto double_next

rem Here, after this folder's own run: renhlp-b.bat gets the subfolders' lines after its own
rem commands, renhlp-u.bat their undo blocks before its own lines. Where this folder has no
rem command of its own, batchgen left its undo files as they were: they move on here as batchgen
rem moves them, and the new one takes its place only when it is whole.
:join_folders
copy /b renhlp-b.bat + renhlp-f.tmp renhlp-b.bat >NUL
>renhlp-u.tmp echo @echo off
>>renhlp-u.tmp echo chcp %declared_code_page% ^>NUL
copy /b renhlp-u.tmp + renhlp-r.tmp renhlp-u.tmp >NUL
if "%own_commands%"=="0" goto join_own_undo
if exist renhlp-u2.bat move /y renhlp-u2.bat renhlp-u3.bat >NUL
if exist renhlp-u1.bat move /y renhlp-u1.bat renhlp-u2.bat >NUL
if exist renhlp-u.bat move /y renhlp-u.bat renhlp-u1.bat >NUL
goto join_undo_done
:join_own_undo
copy /b renhlp-u.tmp + renhlp-u.bat renhlp-u.tmp >NUL
:join_undo_done
move /y renhlp-u.tmp renhlp-u.bat >NUL
exit /b 0

:remove_joining_files
if exist renhlp-f.tmp del renhlp-f.tmp
if exist renhlp-r.tmp del renhlp-r.tmp
if exist renhlp-z.tmp del renhlp-z.tmp
exit /b 0

rem The last lines of a run, reached by goto.
:nothing_to_run
echo.
echo Nichts umzubenennen, nichts auszufuehren: renhlp-b.bat hat keinen Befehl.
echo renhlp-u.bat bis renhlp-u3.bat bleiben, wie sie waren.
exit /b 0

:how_to_run
echo.
echo Die Befehle fuer die Umbenennung stehen oben und in renhlp-b.bat.
echo Erst lesen und pruefen, dann ausfuehren mit:
echo   renhlp-b.bat
echo renhlp-u.bat nimmt die Umbenennung wieder zurueck; weiter zurueck geht es danach
echo mit renhlp-u1.bat, dann renhlp-u2.bat, dann renhlp-u3.bat (je ein Lauf frueher).
exit /b 0

rem The chain as a subroutine, for /s.
:chain_here
set "after_chain=chain_here_done"
goto chain
:chain_here_done
exit /b 0

rem The four programs in the working folder. status is 0 after a whole run, else that of the step
rem that failed, which has been reported, with stamplist's warnings and a line that says what to do.
rem batchgen clears the console, then shows stamplist's warnings of the files it could not list
rem and counts them: they go to a file of their own. When the chain stops before batchgen, they
rem are shown here. Where that file cannot be made, stamplist does not run, and the command
rem processor leaves the error level as it was: 1, which set leaves for a name that no variable
rem begins with.
rem Before each step, the files it reads and writes, for the line after a failure.
:chain
set "step=stamplist"
set "reads="
set "writes=liste.tmp"
set renhlp_no_such_variable_ 2>NUL
"%bin%stamplist.exe" >NUL 2>renhlp-w.tmp
set status=%errorlevel%
if %status% neq 0 goto failed
set "step=stampsort"
set "reads=liste.tmp"
set "writes=liste-s.txt"
"%bin%stampsort.exe" %newest_first%
set status=%errorlevel%
if %status% neq 0 goto failed
set "step=stampcut"
set "reads=liste-s.txt"
set "writes=liste.txt"
"%bin%stampcut.exe"
set status=%errorlevel%
if %status% neq 0 goto failed
set "step=batchgen"
set "reads=liste.txt"
if "%mode%"=="rename" set "reads=neu.txt"
if "%mode%"=="move-nn" set "reads=neu.txt"
set "writes=renhlp-b.bat oder renhlp-u.bat bis renhlp-u3.bat"
if defined subfolders goto batchgen_text_kept
"%bin%batchgen.exe" %mode_words%
set status=%errorlevel%
goto batchgen_ran
rem With /s, where the console shows one folder after the other, batchgen's console text goes to
rem a file and is shown after it: batchgen would clear the console of the folders before.
:batchgen_text_kept
"%bin%batchgen.exe" %mode_words% >NUL 2>renhlp-k.tmp
set status=%errorlevel%
call :show_console_text
:batchgen_ran
if %status% neq 0 goto failed
rem stamplist wrote renhlp-w.tmp: it is a file.
del renhlp-w.tmp
goto %after_chain%

rem batchgen has shown the warnings itself, also when it failed.
:failed
if not "%step%"=="batchgen" call :show_warnings
call :remove_warnings
call :hint
exit /b %status%

rem batchgen's console text of one folder, on standard error as where its output is no console,
rem and its counts added to the totals.
:show_console_text
if not exist renhlp-k.tmp exit /b 0
call :declared_code_page
type renhlp-k.tmp 1>&2
for /f "usebackq tokens=1,2,4 delims=:, " %%a in ("renhlp-k.tmp") do if "%%a"=="Befehle" set /a "total_commands+=%%b, total_warnings+=%%c"
del renhlp-k.tmp
exit /b 0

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
rem chcp reports code page 0 where there is no console. With /s the declared one stays set from
rem the first folder's batch file to the end. chcp's answer goes through a file: a for /f over a
rem command would start a second command processor for it, which under Wine costs about as much
rem as the four programs together.
:declared_code_page
if defined code_page_declared exit /b 0
set "console_code_page="
if not exist renhlp-b.bat exit /b 0
set "code_page_declared=yes"
chcp >renhlp-c.tmp 2>NUL
for /f "usebackq tokens=2 delims=:." %%c in ("renhlp-c.tmp") do set /a "console_code_page=%%c" >NUL 2>NUL
if exist renhlp-c.tmp del renhlp-c.tmp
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
set "code_page_declared="
if defined console_code_page chcp %console_code_page% >NUL 2>NUL
set "console_code_page="
exit /b 0

:help
echo Aufruf: renhlp MODUS [START] [STELLEN]
echo renhlp fuehrt im aktuellen Ordner stamplist, stampsort, stampcut und
echo batchgen MODUS START STELLEN aus und zeigt dann renhlp-b.bat.
echo Vor MODUS, auch beide:
echo   /r  die neueste Datei zuerst (auch -r)
echo   /s  dazu jeder Unterordner mit MP3-Dateien, jeder fuer sich ab START
echo       nummeriert (auch -s); renhlp-b.bat hier ruft die der Unterordner auf
echo renhlp ordnen schreibt renhlp-o.bat, das die MP3-Dateien in die Reihenfolge
echo ihrer Namen bringt, fuer Geraete, die nach Verzeichniseintraegen spielen.
echo.
"%bin%batchgen.exe" --help
exit /b %errorlevel%

:ordnen
set "step=ordergen"
set "reads="
set "writes=renhlp-o.bat"
"%bin%ordergen.exe"
set status=%errorlevel%
if %status% neq 0 call :hint
exit /b %status%
