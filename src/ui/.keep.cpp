// Keeps the library non-empty while its subsystem is being built.
