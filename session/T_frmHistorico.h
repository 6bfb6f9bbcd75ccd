#pragma once
// "Histórico de Atualizações": the read-only text of what changed in each version
// (historico_tolvnet.txt of the installation), shown as a tab of the main window. "&Fechar" closes
// the tab.

#include <QWidget>

class QPushButton;
class QTextEdit;

class T_frmHistorico : public QWidget {
    Q_OBJECT
public:
    explicit T_frmHistorico(QWidget* parent = nullptr);

    QPushButton* BitBtn1; // "&Fechar"
    QTextEdit* RichEdit1;

    // Loads the history file; a missing file leaves the text empty.
    void FormShow();
};
