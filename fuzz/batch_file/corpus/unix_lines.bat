@echo off
echo lf only
goto done
echo skipped
:done
