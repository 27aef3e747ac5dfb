// The raw-hardware platform is built here.
