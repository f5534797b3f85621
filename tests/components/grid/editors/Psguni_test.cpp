// Wide string lists (whole text, comma text, names and values, search, moves, assignment, the
// 8-bit view) and the Unicode edit and combo box.
#include "components/grid/editors/Psguni.h"
#include "components/grid/editors/PsguniStrings.h"

#include "support/EventLoop.h"
#include "support/Mouse.h"

#include <QAbstractItemView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// The smallest concrete list: strings and objects in two arrays, update calls counted.
class TestList : public TWideStrings {
public:
    QString Get(int i) const override { return items.at(i); }
    int GetCount() const override { return int(items.size()); }
    // Both arrays must change together: Clear, Delete and Insert each touch both, so one index
    // names a string and its object.
    void Clear() override { items.clear(), objects.clear(); }
    void Delete(int i) override { items.removeAt(i), objects.removeAt(i); }
    // A new string starts with a null object; without that entry PutObject and GetObject would
    // index past the end of the shorter array.
    void Insert(int i, const QString& t) override { items.insert(i, t), objects.insert(i, nullptr); }
    QObject* GetObject(int i) const override { return objects.at(i); }
    void PutObject(int i, QObject* o) override { objects[i] = o; }
    // Keeps the flags in order, so a test can compare the whole sequence: true when an update
    // opens, false when it closes.
    void SetUpdateState(bool updating) override { updates.append(updating); }
    QStringList items;
    QList<QObject*> objects;
    QList<bool> updates;
};

TEST(WideText, SevenBreakCharacters)
{
    // The NUL is added as a QChar because a plain C string would end at it. CR LF counts as one
    // break here, while the lone CR after "c" is a break of its own.
    const QString text = QStringLiteral("a\r\nb\nc\rd") + QChar(0x2028) + "e" + QChar(0x2029) + "f\vg\fh"
                         + QChar(0) + "i\n";
    // The final LF ends "i" and opens no tenth, empty piece.
    EXPECT_EQ(SplitWideText(text), QStringList({"a", "b", "c", "d", "e", "f", "g", "h", "i"}));
    EXPECT_EQ(SplitWideText("x\n\ry"), QStringList({"x", "", "y"})); // LF CR: an empty line between
    // The first CR LF ends "x" and the second ends an empty line; nothing follows it, so there are
    // two pieces rather than three.
    EXPECT_EQ(SplitWideText("x\r\n\r\n"), QStringList({"x", ""}));
    EXPECT_TRUE(SplitWideText("").isEmpty());

    TestList list;
    list.SetTextStr("one\r\ntwo");
    // Reading the text back puts CR LF after each string, the last one too, so the result is
    // longer than the text that was set.
    EXPECT_EQ(list.GetTextStr(), "one\r\ntwo\r\n");
    // Replacing the whole text is one bracketed update, however many strings it adds.
    EXPECT_EQ(list.updates, QList<bool>({true, false}));
}

struct CommaCase {
    QStringList strings;
    QString text;
};

TEST(WideText, CommaTextTable)
{
    // Each row is checked in both directions. A lone empty string is written as a quoted pair,
    // which sets it apart from an empty list; a blank, comma, quote or tab inside a string forces
    // quotes, and inner quotes are doubled.
    const CommaCase cases[] = {
        {{""}, "\"\""},
        {{"a", "b, c\"d", ""}, "a,\"b, c\"\"d\",\"\""}, // the empty last string survives
        {{"a", "", "b"}, "a,,b"},
        {{"", "a"}, ",a"},
        {{"tab\there", "x"}, "\"tab\there\",x"},
        {{}, ""},
    };
    for (const CommaCase& c : cases) {
        EXPECT_EQ(JoinCommaText(c.strings), c.text);
        EXPECT_EQ(SplitCommaText(c.text), c.strings) << c.text.toStdString();
    }
    // Blanks around pieces are skipped, consecutive commas give empty strings, NUL ends the text.
    EXPECT_EQ(SplitCommaText("  a , b,,c "), QStringList({"a", "b", "", "c"}));
    EXPECT_EQ(SplitCommaText(QStringLiteral("a,b") + QChar(0) + ",c"), QStringList({"a", "b"}));
    // A blank alone separates two pieces, which is why strings holding one must be quoted when
    // joined.
    EXPECT_EQ(SplitCommaText("a b"), QStringList({"a", "b"}));
    // A quote that is never closed takes the rest of the text as its piece.
    EXPECT_EQ(SplitCommaText("\"open"), QStringList({"open"}));
}

TEST(WideList, NamesValuesAndCase)
{
    TestList list;
    list.Assign(QStringList{"ABC", "k=1", "Key=v=w"});
    EXPECT_EQ(list.IndexOf("abc"), 0);
    // The name ends at the first equals sign and is compared without regard to case, so "Key=v=w"
    // answers to "KEY" and its value keeps the second sign.
    EXPECT_EQ(list.IndexOfName("KEY"), 2);
    EXPECT_EQ(list.GetValue("key"), "v=w");
    EXPECT_EQ(list.GetName(0), "");
    // An empty value removes the entry: "k=1" goes and "Key=v=w" moves up to index 1.
    list.SetValue("k", "");
    EXPECT_EQ(list.items, QStringList({"ABC", "Key=v=w"}));
    // The name is no longer in the list, so a new entry is appended.
    list.SetValue("k", "2");
    EXPECT_EQ(list.items.last(), "k=2");
    // The whole string is rewritten with the name as passed, so "Key" becomes "key".
    list.SetValue("key", "x");
    EXPECT_EQ(list.items[1], "key=x");

    TestList a, b;
    a.Add("abc");
    b.Add("ABC");
    // Equals respects case, unlike IndexOf.
    EXPECT_FALSE(a.Equals(b));
    b.Put(0, "abc");
    EXPECT_TRUE(a.Equals(b));
}

TEST(WideList, MoveExchangeKeepObjects)
{
    QObject o1, o2, o3;
    TestList list;
    list.AddObject("a", &o1);
    list.AddObject("b", &o2);
    list.AddObject("c", &o3);
    // The target is the index after removal: taking "a" out leaves b, c, and inserting it at 2
    // puts it last.
    list.Move(0, 2);
    EXPECT_EQ(list.items, QStringList({"b", "c", "a"}));
    EXPECT_EQ(list.IndexOfObject(&o1), 2);
    list.Exchange(0, 1);
    EXPECT_EQ(list.items, QStringList({"c", "b", "a"}));
    EXPECT_EQ(list.objects, QList<QObject*>({&o3, &o2, &o1}));
    // Drops the flags recorded by the calls above, so that only the bracket below is counted.
    list.updates.clear();
    list.BeginUpdate();
    list.Move(1, 1);
    list.Exchange(0, 2);
    list.EndUpdate();
    EXPECT_EQ(list.updates, QList<bool>({true, false})); // nested brackets notify once

    TestList copy;
    copy.Assign(list);
    EXPECT_TRUE(copy.Equals(list));
    // Assign copies the object pointers, so both lists refer to the same three objects.
    EXPECT_EQ(copy.objects, list.objects);
    QStringList plain;
    list.AssignTo(plain);
    EXPECT_EQ(plain, QStringList({"a", "b", "c"}));
}

TEST(WideList, EightBitViewIsLossless)
{
    TestList list;
    list.Add(QString::fromUtf8("Größe Ω 電"));
    EXPECT_EQ(list.AnsiStrings().Get(0), QByteArray("Größe Ω 電"));
    list.SetAnsiStrings({QByteArray("µs"), QByteArray("€")});
    EXPECT_EQ(list.items, QStringList({QString::fromUtf8("µs"), QString::fromUtf8("€")}));
    // The view writes through to the list: a view fetched afresh no longer has the deleted string.
    list.AnsiStrings().Delete(0);
    EXPECT_EQ(list.AnsiStrings().Strings(), QList<QByteArray>({QByteArray("€")}));
    EXPECT_THROW(list.Error("List index out of bounds (%1)", 7), EStringListError);
}

// ---- The Unicode edit and combo box

TEST(UniEdit, WideTextSurvivesAndNotifiesOnce)
{
    QWidget first, second;
    auto* edit = new TPsgUniEdit(&first);
    int changes = 0;
    edit->OnChange = [&](QObject*) { ++changes; };
    // The last character lies outside the 16-bit range and takes two QChars, a surrogate pair that
    // must stay together.
    const QString text = QString::fromUtf8("電圧 Ω µ") + QChar(0xD83D) + QChar(0xDE00);
    edit->SetText(text);
    // Setting the text it already holds must not fire OnChange again.
    edit->SetText(text);
    EXPECT_EQ(changes, 1);
    first.show();
    edit->hide();
    edit->show();
    // Changing the parent hides the widget and hands its ownership to the second window; the text
    // must outlast both.
    edit->setParent(&second);
    EXPECT_EQ(edit->Text(), text);
    edit->setSelection(0, 2);
    EXPECT_EQ(edit->SelText(), QString::fromUtf8("電圧"));
    edit->SetSelText(QString::fromUtf8("Спин"));
    EXPECT_EQ(edit->Text(), QString::fromUtf8("Спин Ω µ") + QChar(0xD83D) + QChar(0xDE00));
}

TEST(UniEdit, KeyHandlerSeesTheRealCharacter)
{
    TPsgUniEdit edit;
    QList<QChar> seen;
    // The key comes by reference, so what the handler leaves in it decides what is typed. It is
    // recorded before being changed, hence the plain "a" in the list of seen keys.
    edit.OnKeyPress = [&](QObject*, QChar& key) {
        seen.append(key);
        if (key == QChar(0x3A9))
            key = QChar(0); // swallowed
        else if (key == 'a')
            key = QChar(0x3B1); // replaced
    };
    edit.SetText("");
    // The key code is 0, so the character can only come from the event's text.
    testsupport::Key(&edit, QEvent::KeyPress, 0, QString(QChar(0x96FB)));
    testsupport::Key(&edit, QEvent::KeyPress, 0, QString(QChar(0x3A9)));
    testsupport::Key(&edit, QEvent::KeyPress, Qt::Key_A, "a");
    EXPECT_EQ(seen, QList<QChar>({QChar(0x96FB), QChar(0x3A9), QChar('a')}));
    EXPECT_EQ(edit.Text(), QString(QChar(0x96FB)) + QChar(0x3B1));
}

class UniCombo : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(300, 200);
        // The window owns the combo and deletes it, so the fixture needs no teardown.
        combo = new TASGUniComboBox(&window);
        combo->setGeometry(10, 10, 150, 23);
        combo->Items().SetCommaText(QString::fromUtf8("Größe,Ω,電圧"));
        testsupport::ShowAndWait(&window);
        window.activateWindow();
        combo->setFocus();
    }
    QWidget window;
    TASGUniComboBox* combo;
};

TEST_F(UniCombo, ItemsAreAWideList)
{
    TWideStrings& items = combo->Items();
    EXPECT_EQ(items.GetCount(), 3);
    EXPECT_EQ(items.IndexOf(QString::fromUtf8("größe")), 0);
    // Case is ignored beyond ASCII too: the small omega finds the capital one.
    EXPECT_EQ(items.IndexOf(QString::fromUtf8("ω")), 1);
    combo->SetText("typed");
    items.Clear();
    EXPECT_EQ(items.GetCount(), 0);
    EXPECT_EQ(combo->Text(), "typed"); // clearing the items keeps the edit's text
    QObject tag;
    items.AddObject("x", &tag);
    EXPECT_EQ(items.GetObject(0), &tag);
}

TEST_F(UniCombo, ChoosingAnItemSetsTextBeforeClick)
{
    QString textAtClick;
    // Stores the text as it stands while the handler runs; reading it after the popup closes would
    // not prove the order.
    combo->OnClick = [&](QObject*) { textAtClick = combo->Text(); };
    combo->showPopup();
    ASSERT_TRUE(testsupport::WaitUntil([this] { return combo->Dropped(); }));
    QAbstractItemView* view = combo->view();
    const QRect item = view->visualRect(view->model()->index(2, 0));
    // Item views take mouse events on their viewport, and visualRect gives its coordinates.
    testsupport::Press(view->viewport(), item.center());
    testsupport::Release(view->viewport(), item.center());
    ASSERT_TRUE(testsupport::WaitUntil([this] { return !combo->Dropped(); }));
    EXPECT_EQ(textAtClick, QString::fromUtf8("電圧"));
}

TEST_F(UniCombo, EnterAndEscapeCloseTheListOnly)
{
    int returns = 0;
    QObject::connect(combo->lineEdit(), &QLineEdit::returnPressed, [&] { ++returns; });
    combo->SetText("kept");
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Escape)}) {
        combo->showPopup();
        ASSERT_TRUE(testsupport::WaitUntil([this] { return combo->Dropped(); }));
        testsupport::Key(combo, QEvent::KeyPress, key, key == Qt::Key_Return ? "\r" : "\x1b");
        // Checked without waiting: the key must close the list before its event returns.
        EXPECT_FALSE(combo->Dropped());
    }
    // The Enter that closed the list must not also count as Enter in the edit.
    EXPECT_EQ(returns, 0);
    EXPECT_EQ(combo->Text(), "kept");
    testsupport::Key(combo, QEvent::KeyPress, Qt::Key_Return, "\r");
    EXPECT_EQ(returns, 1); // with the list closed Enter reaches the edit
}

TEST_F(UniCombo, BackspaceFiresOnlyKeyPressThenEdits)
{
    QList<QChar> seen;
    combo->OnKeyPress = [&](QObject*, QChar& key) { seen.append(key); };
    combo->SetText("ab");
    combo->lineEdit()->setCursorPosition(2);
    testsupport::Key(combo, QEvent::KeyPress, Qt::Key_Backspace, "\b");
    // Backspace reaches the handler once, as character 8.
    EXPECT_EQ(seen, QList<QChar>({QChar(8)}));
    EXPECT_EQ(combo->Text(), "a");
    // Setting the key to NUL swallows Backspace, so "a" stays.
    combo->OnKeyPress = [&](QObject*, QChar& key) { key = QChar(0); };
    testsupport::Key(combo, QEvent::KeyPress, Qt::Key_Backspace, "\b");
    EXPECT_EQ(combo->Text(), "a");
}

TEST_F(UniCombo, ListOnlyComboHasNoSelText)
{
    combo->SetText(QString::fromUtf8("Größe"));
    combo->lineEdit()->selectAll();
    EXPECT_EQ(combo->SelText(), QString::fromUtf8("Größe"));
    combo->SetStyle(csDropDownList);
    combo->setCurrentIndex(1);
    EXPECT_EQ(combo->SelText(), "");
    // Ignored in this style: the text remains that of the item at index 1.
    combo->SetSelText("x");
    EXPECT_EQ(combo->Text(), QString::fromUtf8("Ω"));
    // Here setting the text selects the matching item, the third one.
    combo->SetText(QString::fromUtf8("電圧"));
    EXPECT_EQ(combo->currentIndex(), 2);
}

} // namespace
