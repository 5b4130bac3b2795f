/* A library with nothing but its version record: the fixtures of the upgrader-file refresh. */
int q7_version_fixture(void) { return 0; }
