// Wide string lists (whole text, comma text, names and values, search, moves, assignment, the
// 8-bit view) and the Unicode edit and combo box.
#include "components/grid/editors/PsguniStrings.h"

#include <gtest/gtest.h>

namespace {

// The smallest concrete list: strings and objects in two arrays, update calls counted.
class TestList : public TWideStrings {
public:
    QString Get(int i) const override { return items.at(i); }
    int GetCount() const override { return int(items.size()); }
    void Clear() override { items.clear(), objects.clear(); }
    void Delete(int i) override { items.removeAt(i), objects.removeAt(i); }
    void Insert(int i, const QString& t) override { items.insert(i, t), objects.insert(i, nullptr); }
    QObject* GetObject(int i) const override { return objects.at(i); }
    void PutObject(int i, QObject* o) override { objects[i] = o; }
    void SetUpdateState(bool updating) override { updates.append(updating); }
    QStringList items;
    QList<QObject*> objects;
    QList<bool> updates;
};

TEST(WideText, SevenBreakCharacters)
{
    const QString text = QStringLiteral("a\r\nb\nc\rd") + QChar(0x2028) + "e" + QChar(0x2029) + "f\vg\fh"
                         + QChar(0) + "i\n";
    EXPECT_EQ(SplitWideText(text), QStringList({"a", "b", "c", "d", "e", "f", "g", "h", "i"}));
    EXPECT_EQ(SplitWideText("x\n\ry"), QStringList({"x", "", "y"})); // LF CR: an empty line between
    EXPECT_EQ(SplitWideText("x\r\n\r\n"), QStringList({"x", ""}));
    EXPECT_TRUE(SplitWideText("").isEmpty());

    TestList list;
    list.SetTextStr("one\r\ntwo");
    EXPECT_EQ(list.GetTextStr(), "one\r\ntwo\r\n");
    EXPECT_EQ(list.updates, QList<bool>({true, false}));
}

struct CommaCase {
    QStringList strings;
    QString text;
};

TEST(WideText, CommaTextTable)
{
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
    EXPECT_EQ(SplitCommaText("a b"), QStringList({"a", "b"}));
    EXPECT_EQ(SplitCommaText("\"open"), QStringList({"open"}));
}

TEST(WideList, NamesValuesAndCase)
{
    TestList list;
    list.Assign(QStringList{"ABC", "k=1", "Key=v=w"});
    EXPECT_EQ(list.IndexOf("abc"), 0);
    EXPECT_EQ(list.IndexOfName("KEY"), 2);
    EXPECT_EQ(list.GetValue("key"), "v=w");
    EXPECT_EQ(list.GetName(0), "");
    list.SetValue("k", "");
    EXPECT_EQ(list.items, QStringList({"ABC", "Key=v=w"}));
    list.SetValue("k", "2");
    EXPECT_EQ(list.items.last(), "k=2");
    list.SetValue("key", "x");
    EXPECT_EQ(list.items[1], "key=x");

    TestList a, b;
    a.Add("abc");
    b.Add("ABC");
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
    list.Move(0, 2);
    EXPECT_EQ(list.items, QStringList({"b", "c", "a"}));
    EXPECT_EQ(list.IndexOfObject(&o1), 2);
    list.Exchange(0, 1);
    EXPECT_EQ(list.items, QStringList({"c", "b", "a"}));
    EXPECT_EQ(list.objects, QList<QObject*>({&o3, &o2, &o1}));
    list.updates.clear();
    list.BeginUpdate();
    list.Move(1, 1);
    list.Exchange(0, 2);
    list.EndUpdate();
    EXPECT_EQ(list.updates, QList<bool>({true, false})); // nested brackets notify once

    TestList copy;
    copy.Assign(list);
    EXPECT_TRUE(copy.Equals(list));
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
    list.AnsiStrings().Delete(0);
    EXPECT_EQ(list.AnsiStrings().Strings(), QList<QByteArray>({QByteArray("€")}));
    EXPECT_THROW(list.Error("List index out of bounds (%1)", 7), EStringListError);
}

} // namespace
