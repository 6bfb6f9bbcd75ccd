#pragma once
// The reprint terminal ("Tolv.Net (POS) "): a workstation whose company file begins with "POS" shows
// only this window. The attendant types a sale document's number and reprints its receipt without
// logging in; F7 opens the parameters screen for the workstation's printer settings; closing ends the
// program.

#include "core/Reimpressao.h"
#include "platform/ui/Form.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

class T_frmPOS : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmPOS(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label4;
    QLabel* Label2; // "Aguarde..."
    QLabel* Label5; // "F7 - Configurações"
    QLineEdit* txtdoc;
    QPushButton* BitBtn1;    // "&Imprimir"
    QPushButton* btterminar; // "&Terminar"

    // The login's show-time preparation (workstation key, working date, branch), without the login.
    void FormShow();
    // Leaving the document box: the look-up, then the document's branch parameters and this
    // workstation's device row.
    void consultarDocumento();
    void BitBtn1Click();
    void teclaF7();
    void btterminarClick();

    // The reprint of every paper of a document (the document list's "Todos...", set by the program);
    // unset, the receipt alone is printed.
    static inline std::function<void(QWidget*, int documento)> reimprimirDocumento;

    // The document the last look-up found (none before a successful look-up).
    std::optional<reimpressao::Documento> documento;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;
    void primeiraExibicao() override;
};
