#pragma once
// The complementary texts of the invoices ("Informação complementar"), shared by every branch: the
// texts the invoice entry offers for its additional information, with line breaks kept, and a panel
// to write a new text or change the current one.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class DataSetModel;
class QFrame;
class QPlainTextEdit;
class QPushButton;
class QTableView;

class T_frmInfoComplementarNF : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmInfoComplementarNF(QWidget* parent = nullptr);

    QTableView* DBGrid1;
    QPushButton* btnNovo;
    QPushButton* btnAlterar;
    QPushButton* btnExcluir;
    QPushButton* btnSair;
    QFrame* pnlAlterar;
    QPlainTextEdit* txtMemo;
    QPushButton* Incluir;
    QPushButton* Altera;
    QPushButton* Fecha;
    QString mensagem;

    void btnNovoClick();
    void btnAlterarClick();
    void btnExcluirClick();
    void IncluirClick();
    void AlteraClick();

protected:
    void primeiraExibicao() override;

private:
    void recarregar();
    bool pergunta(const QString& t);
    int linha() const;
    DataSetModel* modelo_;
    DataSet lista_;
};
