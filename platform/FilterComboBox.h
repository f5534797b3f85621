#pragma once
// TFilterComboBox: a combo of file filters, each entry "description|mask" as open dialogs take
// them ("Text files (*.txt)|*.txt|All files|*.*"). It shows the descriptions; Mask is the mask
// of the chosen entry, and OnChange is raised when the choice changes. File lists take their
// mask from it.
#include <QComboBox>
#include <QStringList>

#include <functional>

class TFilterComboBox : public QComboBox {
public:
    explicit TFilterComboBox(QWidget* parent = nullptr);

    QString Filter() const { return filter_; }
    // Pairs of description and mask; a missing last mask is "*.*". The first entry is chosen.
    void SetFilter(const QString& Value);
    QString Mask() const;

    std::function<void(QObject* Sender)> OnChange;

private:
    QString filter_;
    QStringList masks_;
};
