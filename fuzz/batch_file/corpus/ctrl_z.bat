echo before
echo after
