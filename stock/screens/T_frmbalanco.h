#pragma once
// "Contagem do Estoque - Balanço": creates and opens stock counts, takes the counted rows through the
// entry panel "Digitação" (PainelDigitacao), alters and deletes rows, deletes a whole open count and
// closes it (optionally zeroing the products not counted), imports the data collector's file and
// prints the count. The count's rules live in stock/Balanco.h; this window reads its fields, calls
// them and shows the result. Opened modally from the main menu ("balanco") and from the product
// register's "Criar balanço".

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class DataSetModel;
class PainelColetor;
class PainelDigitacao;
class QCheckBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTableView;

class T_frmbalanco : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmbalanco(QWidget* owner = nullptr);

    // --- Screen state ---
    QString filialBalanco; // branch of the opened count
    QString mensagem;
    qint64 numeroAberto = 0; // the opened count (0: none)
    DataSet cdsBalanco;      // its rows, as the grid shows them

    // --- Components ---
    QLineEdit* txtnumero;
    QPushButton* btAbrir;
    QPushButton* btNovo;           // "Criar Novo"
    QPushButton* btExcluirBalanco; // "&Excluir todo o balanço"
    QLabel* lblDescricao;
    QLineEdit* txtProcura;
    QRadioButton* rdCodigo;
    QRadioButton* rdDescricao;
    QRadioButton* rdBarras;
    QTableView* DBGrid1;
    DataSetModel* modelo;
    QFrame* pnlBotoes; // the bottom bar
    QPushButton* btDigitar;
    QPushButton* btAlterar;
    QPushButton* btExcluirItem;
    QPushButton* btEncerrar;
    QPushButton* btOpcoes; // "&Opções e Impressão"
    QMenu* mnuOpcoes;
    QAction* ImprimirBalanco;
    QAction* ImprimirPeriodo;
    QAction* Relatorio;
    QPushButton* btColetor; // "Dados Coletor"
    QPushButton* btSair;
    PainelDigitacao* pnlDigitacao;
    QFrame* pnlEncerrar;
    QLabel* lblQtdEstoque;
    QLabel* lblQtdContados;
    QCheckBox* chkZerar;
    QPushButton* btCancelarEnc;
    QPushButton* btConfirmarEnc;
    PainelColetor* pnlColetor;
    QFrame* pnlPeriodo; // "Impressão por período"
    QDateEdit* dtInicial;
    QDateEdit* dtFinal;
    QPushButton* btCancelarPer;
    QPushButton* btConfirmarPer;
    QStatusBar* StatusBar1;
    QLabel* stRegistros;
    QLabel* stFilial;
    QLabel* stStatus;

    // --- Handlers ---
    void FormShow();
    void btAbrirClick();
    void btNovoClick();
    void btExcluirBalancoClick();
    void btDigitarClick();
    void btAlterarClick();
    void btExcluirItemClick();
    void btEncerrarClick();
    void btConfirmarEncClick();
    void confirmarDigitacao();
    void txtProcuraChange();
    void ordenarPor(int coluna);
    void ImprimirBalancoClick();
    void btConfirmarPerClick();
    void RelatorioClick();
    // Moves the grid's current row (tests and the grid's selection).
    void setLinhaAtual(int linha);
    int linhaAtual() const;
    // The count whose number the field holds (the collector panel writes into it).
    qint64 numeroDigitado() const;

protected:
    void primeiraExibicao() override { FormShow(); }

private:
    void montarPaineis();
    void recarregarItens();
    void habilitarAberto(bool aberto);
    void limparStatus();
    QString ordem_;
    qint64 incAlterado_ = 0; // the row the entry panel alters
};
