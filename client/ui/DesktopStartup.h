#pragma once

class QApplication;

// The staff program from start to end: sets the application title, creates the
// application-wide instances in order, runs the message loop until the main window closes
// and frees the instances, the last created first. A failure while creating shows the
// application's error box and ends the program with exit code 1 before any window shows.
// The main window shows on the latest year's guests; the older ones are read as soon as it
// has painted, before any input reaches it; a failure then ends the program the same way.
int RunOrvelDesktop(QApplication& app);
