#pragma once
// "Acerto Estoque": creates and opens stock adjustments, takes their items through the entry panel
// "Digitação" (PainelDigitacao), alters an item's figures for its own product, deletes an item or all
// of them, and closes the document, which sets the stock of its products (the closing may be released
// by a supervisor here or from another workstation). The rules live in stock/Acerto.h. Opened
// modally from the main menu ("AcertoEstoque").

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class DataSetModel;
class PainelDigitacao;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

class T_FrmAcerto : public ui::Form {
    Q_OBJECT
public:
    explicit T_FrmAcerto(QWidget* owner = nullptr);

    // --- Screen state ---
    QString mensagem;
    qint64 numeroAberto = 0; // the opened document (0: none)
    DataSet cdsAcerto;       // its items, as the grid shows them

    // --- Components ---
    QLineEdit* txtnumero;
    QPushButton* btAbrir;
    QPushButton* btNovo;          // "Criar Novo"
    QPushButton* btExcluirAcerto; // "&Excluir todo o Acerto"
    QLabel* lblEncerrado;         // the closing data of a closed document
    QTableView* DBGrid1;
    DataSetModel* modelo;
    QFrame* pnlBotoes;
    QPushButton* btDigitar;
    QPushButton* btAlterar;
    QPushButton* btExcluirItem;
    QPushButton* btEncerrar;
    QPushButton* btSair;
    PainelDigitacao* pnlDigitacao;

    // --- Handlers ---
    void FormShow();
    void txtnumeroEnter();
    void btAbrirClick();
    void btNovoClick();
    void btExcluirAcertoClick();
    void btDigitarClick();
    void btAlterarClick();
    void btExcluirItemClick();
    void btEncerrarClick();
    void confirmarDigitacao();
    void setLinhaAtual(int linha);
    int linhaAtual() const;

protected:
    void primeiraExibicao() override { FormShow(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void recarregarItens();
    void habilitarAberto(bool aberto);
    qint64 idAlterado_ = 0; // the item the entry panel alters
};
