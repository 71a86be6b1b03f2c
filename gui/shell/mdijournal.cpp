// The journal window as the main window hosts it: made just after the first
// paint (a main window without settings, in tests: at its first use), a tool
// window of the main window, hidden when the program closes.

#include "gui/shell/mdi.h"

#include "core/foundation/journal.h"
#include "gui/shell/journalwindow.h"

bool TMDI::AfficherJournal()
{
    // A tool window of the main window: above it and its documents, not
    // above the other programs' windows.
    if (!m_journal)
        m_journal = std::make_unique<THTMLJournal>(HTMLJournal(), this, FichierDialoguesJournal);
    m_journal->Montrer();
    return true;
}

QRect TMDI::ZoneJournal() const
{
    if (!m_journal || !m_journal->isVisible() || m_journal->isMinimized())
        return {};
    return m_journal->frameGeometry();
}

void TMDI::CacherJournal()
{
    // The journal is a window of its own: it goes with the program.
    if (m_journal)
        m_journal->hide();
}
