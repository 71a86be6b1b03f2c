#pragma once
// TShFileOP: copies, moves, renames or deletes a list of files and folders
// (folders with all they hold). Names travel as a list, so a name holding ";"
// is one name. "Allow undo" sends deleted entries to the user's trash, where
// the desktop's file manager can bring them back.
// Questions (replace a file, make a folder, delete) go through the message
// sink unless the options say not to ask; there is no progress window here,
// so shSilent and shSimpleProgress change nothing.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <initializer_list>

enum TShOp : std::uint8_t { shCopy, shDelete, shMove, shRename };
enum TShFlag : std::uint8_t {
    shAllowUndo, shFilesOnly, shNoConfirmation, shNoConfirmMkDir, shRenameOnCollision, shSilent, shSimpleProgress
};

class TShFlags {
public:
    constexpr TShFlags() = default;
    constexpr TShFlags(std::initializer_list<TShFlag> flags)
    {
        for (TShFlag f : flags)
            m_bits = static_cast<std::uint8_t>(m_bits | (1u << f));
    }
    constexpr bool Contient(TShFlag f) const { return (m_bits >> f) & 1u; }
    friend constexpr bool operator==(TShFlags, TShFlags) = default;

private:
    std::uint8_t m_bits = 0;
};

class TShFileOP {
public:
    TShOp Operation = shCopy;
    QStringList FilesList;
    // The target folder (or, for one entry, the target name when it is not an
    // existing folder); for shRename the new name.
    QString Destination;
    QString Title;
    TShFlags Options{shAllowUndo};
    bool KeepFilesList = false;

    // True when every entry was done. Entries with a mask ("*", "?") in their
    // name stand for the matching entries of their folder (files only with
    // shFilesOnly). Empty entries are ignored.
    bool Execute();
    // The user stopped the operation at a question.
    bool Aborted() const { return m_aborted; }
    // 0, or the system error of the first entry that failed.
    int CodeErreur() const { return m_code; }
    // The entries of the last Execute that were done, in their order: an
    // entry the user chose not to replace is not among them.
    const QStringList& Faites() const { return m_faites; }

private:
    bool m_aborted = false;
    int m_code = 0;
    QStringList m_faites;
};
