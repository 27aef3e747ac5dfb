// The launcher is built here.
