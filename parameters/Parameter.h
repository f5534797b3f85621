#pragma once
// The "Parameter Management" window: its design and the members that other windows use.
#include <QDialog>
#include "app/design/MenuItem.h"
#include "app/design/StatusBar.h"
#include <QString>

class QLabel;
class QTabWidget;
class QTimer;
class QWidget;
class TGaLED;
class TProStringGrid;
class TTransparentButton;
class TUiLabel;

class TParameterForm : public QDialog {
    Q_OBJECT
public:
    explicit TParameterForm(QWidget* parent = nullptr);

    TTransparentButton* SaveTransparentButton = nullptr;
    TTransparentButton* ExitTransparentButton = nullptr;
    TTransparentButton* ReadFileTransparentButton = nullptr;
    TTransparentButton* ReadDriveTransparentButton = nullptr;
    TTransparentButton* WriteCheckTransparentButton = nullptr;
    TTransparentButton* WriteAllTransparentButton = nullptr;
    TTransparentButton* CompareTransparentButton = nullptr;
    TTransparentButton* PrintTransparentButton = nullptr;
    QTabWidget* PageControl2 = nullptr;
    QWidget* FolderTabSheet = nullptr;
    QWidget* ParaTabSheet = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* DriveTabSheet = nullptr;
    QWidget* FileTabSheet = nullptr;
    QWidget* File2TabSheet = nullptr;
    QWidget* CompareTabSheet = nullptr;
    QWidget* PrintTabSheet = nullptr;
    TUiLabel* Drive_DriveUiLabel = nullptr;
    TUiLabel* Drive_VersionUiLabel = nullptr;
    TUiLabel* Drive_RatedCurrentUiLabel = nullptr;
    TUiLabel* Drive_RatedVoltageUiLabel = nullptr;
    TUiLabel* Drive_HPUiLabel = nullptr;
    TUiLabel* ModelUiLabel = nullptr;
    TUiLabel* VersionUiLabel = nullptr;
    TUiLabel* RatedCurrentUiLabel = nullptr;
    TUiLabel* RatedVoltageUiLabel = nullptr;
    TUiLabel* HPUiLabel = nullptr;
    TGaLED* RparaGaLED = nullptr;
    TUiLabel* File_DriveUiLabel = nullptr;
    TUiLabel* File_VersionUiLabel = nullptr;
    TUiLabel* File_RatedCurrentUiLabel = nullptr;
    TUiLabel* File_RatedVoltageUiLabel = nullptr;
    TUiLabel* File_HPUiLabel = nullptr;
    TUiLabel* FnameUiLabel = nullptr;
    QLabel* FileNameLabel = nullptr;
    TProStringGrid* DriveProStringGrid = nullptr;
    TProStringGrid* SubDriveProStringGrid = nullptr;
    TProStringGrid* FileProStringGrid = nullptr;
    TProStringGrid* SubFileProStringGrid = nullptr;
    TProStringGrid* File2ProStringGrid = nullptr;
    TProStringGrid* CompareProStringGrid = nullptr;
    TProStringGrid* CompInfoProStringGrid = nullptr;
    TStatusBar* StatusLine = nullptr;
    TMenuItem* ReadfromKeypad = nullptr;
    TMenuItem* ShowReservedParameters = nullptr; // enabled by its launcher when the drive allows
    QTimer* RxTimer = nullptr;
    QTimer* SystemTimer = nullptr;
};

extern TParameterForm* ParameterForm;
