#pragma once
// The desktop tab of the main window: the desktop picture (glb_imagemDesktop) or the product name.

#include <QWidget>

class QLabel;

class T_frmDesktop : public QWidget {
    Q_OBJECT
public:
    explicit T_frmDesktop(QWidget* parent = nullptr);
    QLabel* imgFundo;
};
