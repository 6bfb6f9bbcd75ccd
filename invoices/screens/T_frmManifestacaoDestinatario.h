#pragma once
// "TOLV.net - Manifestação de recebimento NF-e": the goods receipts of a period (every branch), listed
// by date, by supplier or by the NF-e access key (44 digits), and a double click on a row marking or
// unmarking it to be confirmed as received (moventradas.confirmacao). Nothing is sent from here.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class DataSetModel;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

class T_frmManifestacaoDestinatario : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmManifestacaoDestinatario(QWidget* parent = nullptr);

    QString mensagem;
    QTableView* DBGrid1;
    QGroupBox* rgFiltro;
    QRadioButton* rgData;
    QRadioButton* rgFornecedor;
    QRadioButton* rgChave;
    QGroupBox* grpData;
    QDateEdit* dataInicial;
    QDateEdit* dataFinal;
    QPushButton* btnFiltrarData;
    QGroupBox* grpFornecedor;
    QComboBox* txtfornecedor;
    QPushButton* btnFiltrarFonecedor;
    QGroupBox* grpChave;
    QLineEdit* txtChaveNFe;
    QPushButton* btnFiltrarChave;
    QPushButton* btnSair;

    void FormShow();
    void rgFiltroClick(int item);
    void btnFiltrarDataClick();
    void btnFiltrarFonecedorClick();
    void btnFiltrarChaveClick();
    void txtfornecedorEnter();
    void DBGrid1DblClick();

    const DataSet& lista() const { return lista_; }

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void mostrar(DataSet d);
    DataSetModel* modelo_;
    DataSet lista_;
    // The listing last run, run again after a mark changes.
    std::function<DataSet()> ultimaConsulta_;
};
