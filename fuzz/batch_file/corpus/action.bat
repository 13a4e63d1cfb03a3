echo off
cls
PKUNZIP -sSe>cr<et C:\ARC\A.ZIP @C:\UTIL\ZBLST$.LS$ C:\OUT\
if errorlevel 52 goto err52
if errorlevel 51 goto err51
if errorlevel 50 goto err50
if errorlevel 10 goto err10
if errorlevel 9 goto err9
if errorlevel 4 goto err4
if errorlevel 2 goto err2
if errorlevel 1 goto err1
GOTO OK
:err52
echo.
echo UNKNOWN/UNDOCUMENTED PKZIP ERROR CONDITION > $qrt$.err
GOTO EXIT
:err51
echo Unexpected EOF in ZIP file <?> > $qrt$.err
GOTO EXIT
:err50
echo DISK FULL: ABORT > $qrt$.err
GOTO EXIT
:err10
echo Bad Parameter Specified! (PKZIP v1.00+ REQUIRED) > $qrt$.err
GOTO EXIT
:err9
echo File not found -- NO ZIP FILES FOUND! > $qrt$.err
GOTO EXIT
:err4
echo.
echo Insufficient Memory for Operation > $qrt$.err
GOTO EXIT
:err2
echo Error in ZIP File > $qrt$.err
GOTO EXIT
:err1
echo --* POSSIBLE ERROR:  WARNING CONDITION ALERT *--
echo --*   Press any key to attempt to continue   *--
pause > nul
GOTO EXIT
:OK
:EXIT
