#pragma once
// The invoice series of the branch ("Cadastro de séries das notas Fiscais"): the list of its series with
// their description and the number of the last invoice issued, and a panel to add a series or change
// the current one. Only an operator with the manager right inserts, changes or deletes.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class DataSetModel;
class QFrame;
class QLineEdit;
class QPushButton;
class QTableView;

class T_frmSerieNF : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmSerieNF(QWidget* parent = nullptr);

    QTableView* DBGrid1;
    QPushButton* btnIncluir;
    QPushButton* btnAlterar;
    QPushButton* btnExcluir;
    QPushButton* btnSair;
    QFrame* pnlCadastro;
    QLineEdit* TxtSerie;
    QLineEdit* TxtDesc;
    QLineEdit* txtSequencial;
    QPushButton* btnOK;
    QPushButton* btnConfirmaAlterar;
    QPushButton* btnCancelar;
    QString mensagem;

    void FormShow();
    void btnIncluirClick();
    void btnAlterarClick();
    void btnExcluirClick();
    void btnOKClick();
    void btnConfirmaAlterarClick();
    void TxtSerieExit();

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void recarregar();
    void fecharPainel();
    void aviso(const QString& t);
    bool pergunta(const QString& t);
    DataSetModel* modelo_;
    DataSet lista_;
    qint64 sequencialLido_ = 0;
};
