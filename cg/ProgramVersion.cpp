// The version both programs show.
#include "cg/ProgramVersion.h"

QString ProgramVersion() {
    return QStringLiteral(TESS_VERSION_TEXT);
}
