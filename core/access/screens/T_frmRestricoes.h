#pragma once
// "Operações em andamento bloqueadas.": the supervisor's queue of requests waiting for a release,
// shown as a tab of the main window. It refreshes every 5 s and beeps while requests wait; "Liberar"
// checks the supervisor's right named by the request, writes the audit row and releases it;
// "Negar Liberação" refuses it.

#include "platform/ui/DataSetModel.h"
#include "platform/ui/Form.h"

#include <functional>

class QLabel;
class QPushButton;
class QTableView;
class QTimer;

class T_frmRestricoes : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmRestricoes(QWidget* parent = nullptr);

    // Starts the timer and loads the queue (the show of the tab).
    void FormShow();
    void Atualizar();
    void BtliberarClick();
    void BitBtn2Click(); // "Negar Liberação"
    void btClienteClick();
    void BtProdutoClick();
    void BitBtn1Click(); // "&Pre-vendas abertas"
    void BitBtn3Click(); // "&Fechar"

    // The screens of other subsystems the buttons open, installed by those subsystems; a button whose
    // screen is not installed stays disabled. Arguments: customer code; product code; document.
    static std::function<void(const QString&)>& abrirCliente();
    static std::function<void(const QString&)>& abrirProduto();
    static std::function<void(qint64)>& abrirPreVendas();
    // How "&Fechar" closes the tab (set by the main window); without it the screen closes itself.
    std::function<void()> fecharAba;

    // Selects the row of a request (tests and the grid's click).
    bool selecionar(int inc);
    int pendentes() const { return modelo->rowCount(); }

    QLabel* lblTitulo;
    QTableView* DBGrid1;
    DataSetModel* modelo;
    QPushButton* Btliberar;
    QPushButton* btCliente;
    QPushButton* BtProduto;
    QPushButton* BitBtn3;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QTimer* Timer1;

private:
    int incSelecionado() const;
    QString campoSelecionado(const char* campo) const;
    void avisar();
};
