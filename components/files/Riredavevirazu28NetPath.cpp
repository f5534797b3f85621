/*
 * Runs a modal form whose widgets live as long as the dialog object. The constructor builds the
 * form and fills the letter list once; Execute then copies the stored letter and path into the
 * widgets, shows the form and copies the widgets back. Values set by a caller therefore belong
 * between construction and Execute, and results are read after it.
 */
#include "components/files/Riredavevirazu28NetPath.h"

#include "components/files/Riredavevirazu28Routines.h"
#include "platform/DialogService.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// form_ is declared first, so it exists when the other widgets take it as parent. It has no parent
// of its own, which leaves its deletion to the destructor.
TNetPathDlg::TNetPathDlg(QObject* owner)
    : QObject(owner), form_(new QDialog), combo_(new QComboBox(form_)), edit_(new QLineEdit(form_)),
      check_(new QCheckBox(QStringLiteral("Reconnect at logon"), form_)),
      ok_(new QPushButton(QStringLiteral("OK"), form_)),
      browse_(new QPushButton(QStringLiteral("Browse"), form_)),
      cancel_(new QPushButton(QStringLiteral("Cancel"), form_))
{
    form_->setObjectName(QStringLiteral("NetPathDlg"));
    form_->setWindowTitle(QStringLiteral("Map Network Drive"));
    form_->resize(382, 160);
    QFont font(QStringLiteral("Liberation Sans"));  // "MS Sans Serif" 8
    font.setPointSize(8);
    form_->setFont(font);
    auto* text = new QLabel(QStringLiteral("Specify an avilable Drive Letter in My Computer for the "
                                           "connection \rand the path to the Network Computer that "
                                           "you want to connect to:"),
                            form_);
    text->setWordWrap(true);
    text->setMinimumWidth(326);
    auto* drive = new QLabel(QStringLiteral("Drive"), form_);
    auto* path = new QLabel(QStringLiteral("Path"), form_);
    combo_->setObjectName(QStringLiteral("DriveCombo"));
    edit_->setObjectName(QStringLiteral("PathEdit"));
    check_->setObjectName(QStringLiteral("ReconnectCheck"));
    ok_->setObjectName(QStringLiteral("OKBtn"));
    browse_->setObjectName(QStringLiteral("BrowseBtn"));
    cancel_->setObjectName(QStringLiteral("CancelBtn"));
    combo_->setMinimumWidth(189);
    edit_->setMinimumWidth(189);
    for (QPushButton* b : {ok_, browse_, cancel_})
        b->setMinimumSize(75, 23);
    combo_->setEditable(true);  // a letter can be typed as well as chosen
    check_->setChecked(true);
    ok_->setDefault(true);

    // Left margin 28, the labels' column, the fields' column from 60, the buttons' from 272.
    auto* grid = new QGridLayout(form_);
    grid->setContentsMargins(28, 8, 35, 12);
    grid->setHorizontalSpacing(8);
    grid->addWidget(text, 0, 0, 1, 4);
    grid->addWidget(drive, 1, 0);
    grid->addWidget(combo_, 1, 1);
    grid->addWidget(ok_, 1, 3);
    grid->addWidget(path, 2, 0);
    grid->addWidget(edit_, 2, 1);
    grid->addWidget(browse_, 2, 3);
    grid->addWidget(check_, 3, 1);
    grid->addWidget(cancel_, 3, 3);
    // Column 2 holds no widget and takes the spare width, keeping the buttons at the right edge.
    grid->setColumnStretch(2, 1);
    QWidget::setTabOrder(combo_, edit_);

    // The code given to done is what Execute compares with mrOk.
    connect(ok_, &QPushButton::clicked, form_, [this] { form_->done(platform::mrOk); });
    connect(cancel_, &QPushButton::clicked, form_, [this] { form_->done(platform::mrCancel); });
    connect(browse_, &QPushButton::clicked, this, &TNetPathDlg::BrowseClick);
    CreateDrvLtrList();
}

TNetPathDlg::~TNetPathDlg()
{
    delete form_;
}

// Offers the letters after the highest one in use and stores the first of them in drvLetter_,
// overwriting a letter set earlier. With mask 0, last stays -1 and the list starts at "A:"; with
// bits 0 and 2 set, last would be 2 and the list would start at "D:". With bit 25 set there would
// be no letter left and drvLetter_ would be empty.
void TNetPathDlg::CreateDrvLtrList()
{
    // No drive letter is in use on this system: the highest used index is below A.
    const quint32 mask = 0;
    int last = -1;
    for (int i = 0; i < 26; ++i)
        if (mask & (1u << i))
            last = i;
    driveList_.clear();
    drvLetter_ = last < 25 ? QString(QChar(u'A' + last + 1)) + u':' : QString();
    for (int i = last + 1; i < 26; ++i)
        driveList_ << QString(QChar(u'A' + i)) + u':';
    // Cleared first, so that a repeated call does not list the letters twice.
    combo_->clear();
    combo_->addItems(driveList_);
}

bool TNetPathDlg::Execute()
{
    // Set as text, not by index, so a letter outside the list can be shown too.
    combo_->setEditText(drvLetter_);
    edit_->setText(netPath_);
    const int result = platform::DialogService::ShowModal(form_);
    // The fields are copied back on Cancel as well; the return value alone tells whether the user
    // agreed.
    drvLetter_ = combo_->currentText();
    netPath_ = edit_->text();
    reconnect_ = check_->isChecked();
    return result == platform::mrOk;
}

void TNetPathDlg::BrowseClick()
{
    QString path;
    // Root 6 is the network and false leaves files out. Cancelling keeps the path already entered.
    if (!BrowseForFolder(QApplication::activeWindow(), path, 6, false))
        return;
    // Stored as well as shown, so NetPath() is current even before Execute reads the field back.
    netPath_ = DelSlash(path);
    edit_->setText(netPath_);
}
