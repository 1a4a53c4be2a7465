// The source the tests' precompiled header is built with; it holds nothing of its own.
