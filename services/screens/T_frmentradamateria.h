#pragma once
// "Entrada de Materia Prima": raw-material receipts. The operator creates a receipt for a branch and a
// registered supplier ("&Nova") or opens one, adds raw materials with their quantities (valued at the
// registered cost; the raw-material list is the picker when the code is left empty), and closes it
// ("Encerrar", right fabricaentradamateriaprima or a supervisor's release): the quantities enter the
// branch's raw materials in one transaction, then the payables entry opens with the receipt's total.
// "A&bertas" lists the open receipts (T_frmentmataber), where one can be deleted with its items.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class DataSetModel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace ui {
class ConferenciaCampos;
}

class T_frmentradamateria : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmentradamateria(QWidget* parent = nullptr);

    QLineEdit* txtnumero;
    QComboBox *cbofilial, *cbofornecedor;
    QPushButton *btnova, *btabrir, *btabertas;
    QLabel *lblsituacao, *lblmateria, *lbltotal;
    QTableView* DBGrid1;
    QLineEdit *txtcodigo, *txtquantidade;
    QPushButton *btincluir, *btexcluir, *btconcluir, *btimprimir, *btsair;

    qint64 numero() const { return numero_; }
    const DataSet& itens() const { return itens_; }

    void btnovaClick();
    void btabrirClick();
    void btabertasClick();
    void btincluirClick();
    void btexcluirClick();
    void btconcluirClick();

protected:
    void primeiraExibicao() override;

private:
    bool abrir(qint64 numero);
    void carregarItens();
    void habilitar();
    bool txtcodigoExit();
    bool cbofornecedorExit();

    qint64 numero_ = 0;
    bool aberta_ = false, encerrada_ = false;
    QString filialEntrada_;
    QStringList fornecedores_;
    DataSet itens_, materia_;
    DataSetModel* modelo_;
    ui::ConferenciaCampos* conferencias_;
};

class T_frmentmataber : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmentmataber(QWidget* parent = nullptr);
    QTableView* DBGrid1;
    QPushButton *btexcluir, *btsair;
    const DataSet& entradas() const { return entradas_; }
    void btexcluirClick();

protected:
    void primeiraExibicao() override;

private:
    void carregar();
    DataSet entradas_;
    DataSetModel* modelo_;
};
