// An empty unit: the target around it exists to build the test programs' precompiled headers.
