#pragma once
// The batches of one kind (banking/Lotes.h): "CHD" deposited cheques, "CHR" passed-on cheques, "CA"
// cards. Lists them by period and branch, reverses the selected batch ("&Estornar", also Esc): a
// deposit opens the account's statement, where its credit is deleted; a pass-on is answered by a
// counter-row; and prints the receivables of a batch or a period on A4. The opener sets the kind:
//   T_FrmCHCArec f(this);
//   f.tipopagamento = QStringLiteral("CHD");
//   f.showModal();

#include "banking/Lotes.h"
#include "platform/report/Document.h"
#include "platform/ui/Form.h"

class DataSetModel;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace banking {
// The A4 report of a batch's receivables: the head on every page, rows from 3 cm in steps of 0.5 cm
// (51 a page), the totals after them.
report::Document relatorioLotes(const DataSet& linhas, lotes::Tipo tipo, const QString& fantasia);
} // namespace banking

class T_FrmCHCArec : public ui::Form {
    Q_OBJECT
public:
    explicit T_FrmCHCArec(QWidget* owner = nullptr);

    QString tipopagamento; // "CA", "CHD" or "CHR"
    QString mensagem;

    QLabel* Label55;
    QTableView* DBGrid1;
    QDateEdit* dtIni;
    QDateEdit* dtFim;
    QComboBox* cboFilial;
    QPushButton* btFiltrar;
    QCheckBox* chkDestinatario;
    QLineEdit* txtDestinatario;
    QRadioButton* optLancamento; // "por lançamento"
    QRadioButton* optPeriodo;    // "por período"
    QPushButton* btImprimir;
    QPushButton* BitBtn2; // "&Estornar"
    QPushButton* BitBtn1; // "&Fechar"

    void FormShow();
    void btFiltrarClick();
    void BitBtn2Click();
    void btImprimirClick();

    const DataSet& lista() const;

protected:
    void primeiraExibicao() override { FormShow(); }
    void keyPressEvent(QKeyEvent* e) override;

private:
    banking::lotes::Tipo tipo() const { return banking::lotes::tipoDoTexto(tipopagamento); }
    int linhaAtual() const;
    DataSetModel* modelo_;
};
