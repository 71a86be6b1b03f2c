#include "gui/docwindow/fenetredocument.h"

#include "gui/docwindow/child.h"

TFenetreDocument* CreerFenetreDocument(THoteMDI& AHote, int AParam, const QString& S1, const QString& S2, bool AAjout)
{
    auto* child = new TChild(AHote, AParam, S1, S2, AAjout);
    if (child->LectureEchouee) {
        // The user was told why; an empty window would only ask, when closed,
        // whether to save a document that has no name.
        delete child;
        return nullptr;
    }
    return child;
}
