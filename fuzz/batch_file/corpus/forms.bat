echo hello
@echo off
echo.
ECHO  spaced   
echo
@echo on
@ECHO
echo appended >> LOG.TXT
type < IN.TXT
echo x > nul
echo y > NUL.TXT
echo z > con
echo <?> > $qrt$.err
echo bare >
md NEWDIR
MD\SUB
mkdir
rem a remark > nul
pause
pause > nul
if not errorlevel 1 echo fine
if errorlevel 99999 echo never
IF ERRORLEVEL 123456 echo too long
if exist A echo unsupported
cls > out.txt
exitwith 3 -sPass word /Stoo
C:\UTIL\PROG.EXE arg
goto:end
echo skipped
  :END  trailing
echo, comma;semicolon=equals
