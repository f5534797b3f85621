#pragma once
// TNetPathDlg: the map-network-drive dialog. It asks for a drive letter, a network path and
// whether to reconnect at log-on, and hands the three back; the callers then call ConnectDrive,
// which says that mapping is not supported on this system. No drive letters are in use here, so
// the letter list always runs "A:" to "Z:" with "A:" chosen. The texts are fixed English.
// Execute shows the form through the dialog service, so tests script it.
#include <QObject>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QDialog;
class QLineEdit;
class QPushButton;

class TNetPathDlg : public QObject {
    Q_OBJECT
public:
    explicit TNetPathDlg(QObject* owner = nullptr);
    ~TNetPathDlg() override;

    bool Execute();
    void BrowseClick();
    void CreateDrvLtrList();

    QString DrvLetter() const { return drvLetter_; }
    void SetDrvLetter(const QString& Value) { drvLetter_ = Value; }
    QString NetPath() const { return netPath_; }
    void SetNetPath(const QString& Value) { netPath_ = Value; }
    bool Reconnect() const { return reconnect_; }
    QStringList DriveList() const { return driveList_; }

    QDialog* Form() const { return form_; }
    QComboBox* DriveCombo() const { return combo_; }
    QLineEdit* PathEdit() const { return edit_; }
    QCheckBox* ReconnectCheck() const { return check_; }
    QPushButton* OKButton() const { return ok_; }
    QPushButton* BrowseButton() const { return browse_; }
    QPushButton* CancelButton() const { return cancel_; }

private:
    QDialog* form_;
    QComboBox* combo_;
    QLineEdit* edit_;
    QCheckBox* check_;
    QPushButton* ok_;
    QPushButton* browse_;
    QPushButton* cancel_;
    QString drvLetter_;
    QString netPath_;
    bool reconnect_ = true;
    QStringList driveList_;
};
