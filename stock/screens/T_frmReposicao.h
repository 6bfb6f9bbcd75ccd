#pragma once
// "Abastecimento  (Depósito --> Prateleiras)": creates and opens the branch's shelf replenishment
// documents, lists the open ones, takes items (a product carried from the deposit to the shelves, or
// back with a negative quantity), deletes an item, closes a document (the shelves of its products rise
// by its items) and prints it. The rules live in stock/Reposicao.h. Opened modally from the main menu
// ("reabastecerPrat").

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"
#include "stock/Reposicao.h"

#include <optional>

class DataSetModel;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

class T_frmReposicao : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmReposicao(QWidget* owner = nullptr);

    // --- Screen state ---
    qint64 numeroAberto = 0;                          // the document shown (0: none)
    DataSet itens;                                    // its items, as the grid shows them
    DataSet abertos;                                  // the open documents of the panel
    std::optional<estoque::ProdutoReposicao> produto; // the product last looked up

    // --- Components ---
    QLineEdit* txtnumero;
    QPushButton* btCriar;    // "Criar &Nova"
    QPushButton* btAbrir;    // "&Abrir"
    QPushButton* btProcurar; // "Procurar Lançamento"
    QTableView* DBGrid1;
    DataSetModel* modelo;
    QFrame* pnlAbertos; // "Lançamentos abertos"
    QTableView* grdAbertos;
    DataSetModel* modeloAbertos;
    QPushButton* btAbrirDoc;
    QPushButton* BitBtn2;
    QFrame* pnlEntrada;
    QLineEdit* txtcodigo;
    QPushButton* btProcura; // "procurar"
    QLabel* lblDescricao;
    QLineEdit* txtqtd;
    QLabel* lblDeposito;
    QPlainTextEdit* txtObs;
    QPushButton* btOk;
    QPushButton* Fechar; // "&Cancelar" of the entry panel
    QFrame* pnlBotoes;
    QPushButton* btDigitar;
    QPushButton* btexcluir;
    QPushButton* btEncerrar;
    QPushButton* btImprimir;
    QPushButton* bitsair;

    // --- Handlers ---
    void FormShow();
    void btCriarClick();
    void btAbrirClick();
    void btProcurarClick();
    void btAbrirDocClick();
    void btDigitarClick();
    void FecharClick();
    void txtcodigoExit();
    void btProcuraClick();
    void txtqtdExit();
    void btOkClick();
    void btexcluirClick();
    void btEncerrarClick();
    void btImprimirClick();

protected:
    void primeiraExibicao() override { FormShow(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void carregarItens(bool soAbertos = false);
    void estadoDocumento(bool aberto);
    void mostrarProduto(const estoque::ProdutoReposicao& p);
};
