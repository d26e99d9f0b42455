#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

// What reading a guest file needs from the client database.
struct GuestFileLookups {
    // The name of the accommodation type with this ID, or nothing when there is none.
    std::function<std::optional<QString>(int id)> accommodationTypeName;
    std::function<QString(const QString& code)> comuneFromCodiceQuestura;
    std::function<QString(const QString& province)> regioneFromProvincia;
    std::function<QString(const QString& code)> siglaFromCodiceQuestura;
};

// Turns the lines of a fixed-width guest file (317 or 328 characters, each character one
// code point) into rows of the
// Province guest table, column name to value. Family and group members carry the residence
// of the last earlier full line of another type, so one reader serves one file.
class GuestFileLineReader {
public:
    explicit GuestFileLineReader(GuestFileLookups lookups);

    // The row of one non-empty line; raises sysutils::Exception with the check's message
    // when the line is faulty.
    QVariantMap read(const QString& text, int lineNumber);

private:
    struct Residence {
        QString comune, provincia, regione, sigla, codiceComune, codiceStato;
    };

    GuestFileLookups lookups_;
    Residence carried_;
};

// The entry a faulty line adds to the error list: three lines, each ended by CR LF.
QString GuestFileErrorEntry(int lineNumber, const QString& message, const QString& kindName);

// The error list of a guest file: the entries of the first faulty lines, then a closing line
// with how many faulty lines there are in all, so that a file of nothing but faults still
// gives a list that can be read and shown.
class GuestFileErrors {
public:
    static constexpr int listedLines = 1000;

    void add(int lineNumber, const QString& message, const QString& kindName);
    bool isEmpty() const { return faultyLines_ == 0; }
    QString text() const;

private:
    QString listed_;
    int faultyLines_ = 0;
};
