#pragma once
// Lists of 16-bit strings for the Unicode controls (Psguni): the abstract list `TWideStrings`
// with its text operations written once over five primitives, and `TAnsiStringsForWideStrings`,
// its 8-bit view. The concrete list of the Unicode combo box (`TComboBoxStrings`) is in Psguni.h.
//
// The text forms are plain functions (SplitWideText, JoinCommaText, SplitCommaText) on Qt Core
// only, so that the fuzzer reaches them. Callers rely on: the whole text ends every string with
// CR LF and splits at NUL, LF, VT, FF, CR, U+2028 and U+2029 (CR LF counting once); comma text
// reads back what it wrote, a trailing empty string included; IndexOf and IndexOfName ignore
// case, Equals does not. The 8-bit view is UTF-8, the system code page here, so it loses nothing.
#include <QByteArray>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>
#include <stdexcept>

// The whole text cut into lines (a break at the very end adds no empty line).
QStringList SplitWideText(const QString& text);
// Comma text: a string is quoted when it holds a character at or below space, a double quote or
// a comma; a list of one empty string, or an empty last string, is written as "".
QString JoinCommaText(const QStringList& strings);
QStringList SplitCommaText(const QString& text);

class EStringListError : public std::runtime_error {
public:
    explicit EStringListError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

class TWideStrings;

// The 8-bit face of a wide list: reads and fills it as bytes in the system code page.
class TAnsiStringsForWideStrings {
public:
    explicit TAnsiStringsForWideStrings(TWideStrings* wide) : WideStrings(wide) {}
    QByteArray Get(int index) const;
    int GetCount() const;
    void Clear();
    void Delete(int index);
    void Insert(int index, const QByteArray& text);
    int Add(const QByteArray& text);
    QList<QByteArray> Strings() const;

private:
    TWideStrings* WideStrings;
};

class TWideStrings {
public:
    TWideStrings();
    virtual ~TWideStrings();
    TWideStrings(const TWideStrings&) = delete;
    TWideStrings& operator=(const TWideStrings&) = delete;

    // Primitives every concrete list gives.
    virtual QString Get(int index) const = 0;
    virtual int GetCount() const = 0;
    virtual void Clear() = 0;
    virtual void Delete(int index) = 0;
    virtual void Insert(int index, const QString& text) = 0;
    // Optional, with the base's defaults.
    virtual QObject* GetObject(int index) const;
    virtual void PutObject(int index, QObject* object);
    virtual void SetUpdateState(bool updating);
    virtual int GetCapacity() const;
    virtual void SetCapacity(int capacity);

    virtual int Add(const QString& text);
    virtual int AddObject(const QString& text, QObject* object);
    void Append(const QString& text);
    void InsertObject(int index, const QString& text, QObject* object);
    virtual void Put(int index, const QString& text);
    virtual void Move(int curIndex, int newIndex);
    virtual void Exchange(int index1, int index2);
    virtual int IndexOf(const QString& text) const;
    int IndexOfObject(QObject* object) const;
    bool Equals(const TWideStrings& other) const;

    void BeginUpdate();
    void EndUpdate();

    virtual QString GetTextStr() const;
    virtual void SetTextStr(const QString& text);
    QString GetCommaText() const;
    void SetCommaText(const QString& text);

    int IndexOfName(const QString& name) const;
    QString GetName(int index) const;
    QString GetValue(const QString& name) const;
    void SetValue(const QString& name, const QString& value);

    virtual void Assign(const TWideStrings& source);
    virtual void Assign(const QStringList& source);
    virtual void AssignTo(TWideStrings& dest) const;
    virtual void AssignTo(QStringList& dest) const;
    virtual void AddStrings(const TWideStrings& source);
    virtual void AddStrings(const QStringList& source);
    QStringList ToStringList() const;

    // The locale whose case rules IndexOf and IndexOfName follow (the user's at creation).
    QLocale Language() const { return LanguageValue; }
    virtual void SetLanguage(const QLocale& language) { LanguageValue = language; }

    TAnsiStringsForWideStrings& AnsiStrings() { return AnsiView; }
    // Replaces this list's content with the 8-bit strings.
    void SetAnsiStrings(const QList<QByteArray>& strings);

    [[noreturn]] void Error(const QString& message, int data) const;

private:
    TAnsiStringsForWideStrings AnsiView;
    int UpdateCount = 0;
    QLocale LanguageValue = QLocale::system();
};

// Names compare the way IndexOf does: ignoring case by the locale's rules.
int CompareWideText(const QString& a, const QString& b, const QLocale& language);
