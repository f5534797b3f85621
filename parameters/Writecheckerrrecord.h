#pragma once
// The "Error Records" window of the write check: one row per step of a write run that did not
// reach the drive as written (a refusal with the drive's code and text, a Data text that cannot
// be written, a time-out). The write check adds rows through AddRecord and shows the window when
// it holds one; closing the window empties it, so each run starts with an empty record.
#include <QDialog>
#include <QString>

class TProStringGrid;
class TTransparentButton;

class TWriteCheckErrRecordForm : public QDialog {
    Q_OBJECT
public:
    explicit TWriteCheckErrRecordForm(QWidget* parent = nullptr);

    TProStringGrid* ErrorProStringGrid = nullptr;
    TTransparentButton* ExitTransparentButton = nullptr;

    // Writes the record into the last (empty) row and adds a new empty row below it.
    void AddRecord(const QString& number, const QString& description, const QString& value,
                   const QString& code, const QString& text);
    // The grid keeps an empty last row: more than 2 rows means at least one record.
    bool HasRecords() const;
    void ExitTransparentButtonClick(QObject* Sender = nullptr);
    void FormClose();

protected:
    void closeEvent(QCloseEvent* event) override;
};

extern TWriteCheckErrRecordForm* WriteCheckErrRecordForm;
