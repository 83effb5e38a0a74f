// pixmill --convert FOLDER: the conversion of the window's "Convert" button, without a window.
#pragma once

#include <QString>
#include <QTextStream>

// Converts the bitmaps of folder in name order, without the rest between files. Prints the
// path of each texture file written, then the count ("2 files converted"), on out. A file
// that fails stops the run with its message on err, as the window would show it; the
// textures written before it stay. Returns the exit status: 0 when every bitmap was
// converted (none is no failure), 1 otherwise or when folder is not a folder.
int ConvertInShell(const QString& folder, QTextStream& out, QTextStream& err);
