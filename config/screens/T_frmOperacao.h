#pragma once
// CFOP operations ("Manutenção de CFOP´s"): the shop's fiscal operation codes (mask "9.999") with
// their description, direction, whether they generate ICMS and their default CST. Each code is
// checked against the official list (table cfops), which the window offers to load from its
// installation script when it finds it empty (asked once per opening). Also the program-wide CFOP
// picker: a caller calls modoEscolha(), shows it modally and, when escolhida(), reads the current row
// of ClientDataSetOp() afterwards. A row is chosen with Enter or a double click on it; "Sair" closes
// without choosing, so that no caller takes the row the list merely stood on.

#include "config/screens/CadastroBase.h"

class PainelAguarde;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;

// The list kept with the data module T_dm4 (its current row is the pick).
DataSet& ClientDataSetOp();

class T_frmOperacao : public CadastroBase {
    Q_OBJECT
public:
    explicit T_frmOperacao(QWidget* parent = nullptr);

    QLabel* lbltitulo;
    QLineEdit* txtPesqCFOP;
    QPushButton* btPesquisa;
    QPushButton* BitNovo;
    QPushButton* Bitalterar;
    QPushButton* BitExcluir;
    QPushButton* btnSair;
    QPushButton* btAjuda;
    QMenu* mnuAjuda;
    QLineEdit* txtcfop;
    QLineEdit* txtdesc;
    QComboBox* cbotipo;
    QComboBox* cboGeraIcms;
    QComboBox* cboTributacao;
    QPushButton* btok;
    QPushButton* btalterar;
    QPushButton* BitBtn5;
    PainelAguarde* pnlAguarde;

    // Used as a picker: Enter or a double click on a row chooses it and closes the window.
    void modoEscolha();
    bool escolhida() const { return escolhida_; }
    QLabel* lblEscolha; // the picker's hint over the list

    void FormShow();
    // The check of the official list (the window activated): asks to load an empty cfops once.
    void FormActivate();
    void btPesquisaClick();
    void BitNovoClick();
    void BitalterarClick();
    void BitExcluirClick();
    void btokClick();
    void btalterarClick();
    void txtcfopExit();
    // Orders the list by the column of that title.
    void DBGrid1TitleClick(int coluna);
    void TiposCfopClick();
    void VisualizarPdfClick();

protected:
    void recarregar() override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The tests shared by insert and update; false when something stops the write.
    bool podeGravar();
    void escolherLinha();
    QString ordem_ = QStringLiteral("codigo");
    bool perguntouCarga_ = false;
    bool verificando_ = false;
    bool modoEscolha_ = false;
    bool escolhida_ = false;
    QString descricaoAutomatica_; // the official description the code box put into the description
};
