// The version both programs show, from the one definition in the top CMakeLists.txt.
#pragma once

#include <QString>

// The version as the programs print it ("0.99b2"); the Debian package writes it "0.99~b2".
QString ProgramVersion();
