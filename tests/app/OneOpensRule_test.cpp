// One rule tells whether an ASCII head may still become the answer, for the link's reply wait and
// for the set-up dialog's Test: a head that passes the Test and then breaks every answer on line,
// or the reverse, cannot be. Heads still on their way (no CR LF yet) to a read of three registers
// from station FFh: the colon alone, the station's digits as far as they have come, the function
// or its exception, the byte count; a digit that is none of these, or a stray character, and no
// answer can come of it.
#include "app/TestReply.h"
#include "app/link/ReplyFit.h"
#include "app/link/ReplyShape.h"

#include <gtest/gtest.h>

namespace {

struct HeadCase {
    const char* head;
    bool mayBecomeTheAnswer;
};

const QString kRead = QStringLiteral("FF0321000003");

const HeadCase kHeads[] = {
    {":", true},          {":F", true},          {":FF", true},       {":FF0", true},
    {":FF03", true},      {":FF8", true},        {":FF83", true},     {":FF0306", true},
    {":FF0306000\r", true},
    {":0", false},        {":F0", false},        {":FF04", false},    {":FF0308", false},
    {":FZ", false},       {":Z", false},         {":FF03Z6", false},
};

TEST(OneOpensRule, TheLinkAndTheTestWaitForTheSameHeads)
{
    const TAnswerShape shape = AnswerShape(kRead);
    for (const HeadCase& c : kHeads) {
        const QByteArray head(c.head);
        SCOPED_TRACE(head.toStdString());
        EXPECT_EQ(AnswerComing(head, true, shape), c.mayBecomeTheAnswer);
        EXPECT_EQ(TestReplyMayBeginAt(head, 0, true, kRead), c.mayBecomeTheAnswer);
    }
}

} // namespace
