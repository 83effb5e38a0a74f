// Sanitizer builds of the tests only: shared libraries stay mapped until the process ends.
//
// The leak check runs after main has returned. By then Qt has closed the display and Mesa
// has unloaded its driver, so the driver's global caches are gone from the memory the check
// scans (what they held looks leaked) and the addresses of the driver's allocations belong
// to no module (so no suppression can name them). An executable's own dlclose is found
// before the C library's, and unloading nothing at the very end of a process changes
// nothing else.
extern "C" int dlclose(void*) {
    return 0;
}
