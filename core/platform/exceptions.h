#pragma once
// The error kinds the program raises and catches. Readers catch EConvertError
// and turn it into the message their format gives; the checked arithmetic
// raises ERangeError or EIntOverflow instead of wrapping.

#include <QString>
#include <exception>

class Exception : public std::exception {
public:
    explicit Exception(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString& Message() const { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// A text that is not a value of the expected kind, or a line with too few fields.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// An index or a value outside its range.
class ERangeError : public Exception {
public:
    using Exception::Exception;
};

// An integer operation whose result does not fit its type.
class EIntOverflow : public Exception {
public:
    using Exception::Exception;
};

// A virtual operation that the concrete class does not provide.
class EAbstractError : public Exception {
public:
    using Exception::Exception;
};

// A file that cannot be read or written.
class EInOutError : public Exception {
public:
    using Exception::Exception;
};

// A file that cannot be written because its folder takes no new file, though
// the file itself may be writable: an atomic save writes a temporary file
// beside the target first. The caller can offer another folder.
class EDossierLectureSeule : public EInOutError {
public:
    EDossierLectureSeule(QString message, QString dossier)
        : EInOutError(std::move(message)), m_dossier(std::move(dossier))
    {
    }
    const QString& Dossier() const { return m_dossier; }

private:
    QString m_dossier;
};

// An operation the user chose not to go on with (a question answered No): the
// caller stops, and shows nothing more since the user has just decided.
class EAbort : public Exception {
public:
    using Exception::Exception;
};
