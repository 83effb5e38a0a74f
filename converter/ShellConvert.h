// pixmill --convert FOLDER: the conversion of the window's "Convert" button, without a window.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdio>

// A file name made printable on one line: a backslash is written "\\", a newline "\n", a tab
// "\t" and any other control byte "\xHH"; every other byte, also one that is not UTF-8, is
// written as it is.
QByteArray OneLineName(const QByteArray& name);

// Converts the bitmaps of folder in name order, without the rest between files. Names are
// taken as the file system's bytes, so a name that is not valid UTF-8 is converted like any
// other. Prints the path of each texture file written (as OneLineName gives it), then the
// count ("2 files converted"), on out. A missing, unreadable or plain-file folder, and a file
// that fails (also a pipe or device named *.bmp), stop the run with the message on err; the
// textures written before it stay. Returns the exit status: 0 when every bitmap was converted
// (none is no failure) and out took every line, 1 otherwise.
int ConvertInShell(const QString& folder, FILE* out, FILE* err);
