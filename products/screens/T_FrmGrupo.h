#pragma once
// "Manutenção de Grupos e Sub-grupos": creates, renames and deletes groups and subgroups. Opened
// modally from the stock menu and from the product forms, which reload their lists afterwards.

#include "platform/ui/Form.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class DataSetModel;

class T_FrmGrupo : public ui::Form {
    Q_OBJECT
public:
    explicit T_FrmGrupo(QWidget* owner = nullptr);

    void btNovoClick();
    void btConfirmarClick();
    void btCancelarClick();
    void btApagarGrupoClick();
    void btConfirmaGrupoClick();
    void btApagarSubClick();
    void btConfirmaSubClick();
    void txtGrupoExit();
    void txtSubGrupoExit();
    // Positions the group list on the first group whose name begins with the text.
    void localizarGrupo(const QString& inicio);

    QTableView* grdGrupos;
    QTableView* grdSubgrupos;
    DataSetModel* ClientDataSetGrup;
    DataSetModel* ClientDataSetSubgrp;
    QPushButton* btNovo;
    QPushButton* btApagarGrupo;
    QPushButton* btApagarSub;
    QPushButton* btFechar;
    // Entry panel "Cadastro"
    QFrame* pnlCadastro;
    QLineEdit* txtGrupo;
    QLineEdit* txtSubGrupo;
    QPushButton* btConfirmar;
    QPushButton* btCancelar;
    // Group panel
    QFrame* pnlGrupo;
    QLabel* lblGrupo;
    QCheckBox* chkSubstituirGrupo;
    QLineEdit* txtNovoGrupo;
    QPushButton* btConfirmaGrupo;
    QPushButton* btCancelaGrupo;  // "&Cancela": also unticks "Substituir"
    QPushButton* btCancelarGrupo; // "&Cancelar": only hides the panel
    // Subgroup panel
    QFrame* pnlSubgrupo;
    QLabel* lblSubgrupo;
    QCheckBox* chkSubstituirSub;
    QLineEdit* txtNovoSub;
    QPushButton* btConfirmaSub;
    QPushButton* btCancelarSub;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montarTela();
    void abrirGrupos(qint64 posicionarCodigo = -1);
    void abrirSubgrupos();
    int linhaGrupo() const;
    QString grupoAtual() const;
    qint64 codigoGrupoAtual() const;
    void cancelarPainelGrupo();
    void cancelarPainelSub();
    void botoes(bool habilitados);
    bool direito_ = false;
};
