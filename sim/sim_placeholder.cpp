// The simulated PC is built here.
