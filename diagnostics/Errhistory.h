#pragma once
// The "Error History" window: its design and the members that other windows use.
#include <QDialog>
#include <QString>


class TErrHistoryForm : public QDialog {
    Q_OBJECT
public:
    explicit TErrHistoryForm(QWidget* parent = nullptr);

};

extern TErrHistoryForm* ErrHistoryForm;
