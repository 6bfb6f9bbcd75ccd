#pragma once
// "Grupo imobilizados": the fixed-asset groups and, on their own tab, the sub-groups of the current
// group. The top buttons act on the tab shown; a panel opens for a new description or an alteration.
// A new description already in the list shown is refused when its box is left. Groups and sub-groups
// are linked by description only: renaming or deleting a group leaves its sub-groups and the assets that
// name it as they are.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class DataSetModel;
class QFrame;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QWidget;

class T_frmimobgrp : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmimobgrp(QWidget* parent = nullptr);

    QFrame* pnlTopo;
    QPushButton* btnovo;
    QPushButton* btaltera;
    QPushButton* btexcluir;
    QPushButton* btsair;
    QTabWidget* PageControl1;
    QWidget* TabSheet1; // "Grupos"
    QWidget* TabSheet2; // "Sub-Grupos"
    QTableView* DBGrid1;
    QTableView* DBGrid2;
    QFrame* pnlgrupo; // "Cadastro / Alteração - Grupo"
    QLineEdit* txtdesc;
    QPushButton* btok;
    QPushButton* btalterar;
    QPushButton* btcancela;
    QFrame* pnlsubgrupo; // "Cadastro / Alteração - Sub-Grupo"
    QLineEdit* txtgrupo;
    QLineEdit* txtdescsubgrp;
    QPushButton* BtConfirmaSub;
    QPushButton* BtAlteraSub;
    QPushButton* BtCancelaSub;

    void FormShow();
    void btnovoClick();
    void btalteraClick();
    void btexcluirClick();
    void btokClick();
    void btalterarClick();
    void btcancelaClick();
    void BtConfirmaSubClick();
    void BtAlteraSubClick();
    void BtCancelaSubClick();
    void TabSheet2Show();
    // Leaving a description box towards `proximo`.
    void txtdescExit(QWidget* proximo);
    void txtdescsubgrpExit(QWidget* proximo);

    const DataSet& listaGrupos() const { return grupos_; }
    const DataSet& listaSubgrupos() const { return subgrupos_; }

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool abaSubgrupos() const;
    QString grupoAtual() const;
    void carregarGrupos();
    void abrirPainel(QFrame* painel, bool novo);
    void fecharPaineis();
    int linha(QTableView* grade, const DataSet& lista) const;
    void recusarDescricao(QLineEdit* campo);

    DataSet grupos_, subgrupos_;
    DataSetModel* modeloGrupos_;
    DataSetModel* modeloSubgrupos_;
    bool verificando_ = false;
    QString recusada_; // the description refused last, while its panel is open
};
