#pragma once
// "Controle de Produção": production batches. The operator creates a batch for a branch ("&Nova") or
// opens one, adds products with their quantities (costed from their compositions), records what was
// made ("&Produção"), splits each item between shelves and deposit ("Destinar Qtds"), prints the raw
// materials the batch needs and the production order, and concludes the batch: the products enter
// the branch's stock and the raw materials are consumed, in one transaction (right
// fabricafinalizarproducao or a supervisor's release). A concluded batch is shown and printed only.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class DataSetModel;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace ui {
class ConferenciaCampos;
}

class T_frmproducao : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmproducao(QWidget* parent = nullptr);

    QLineEdit* txtnumero;
    QComboBox* cbofilial;
    QPushButton *btnova, *btabrir, *btabertas;
    QLabel *lblsituacao, *lbltotal, *lblproduto;
    QTableView* DBGrid1;
    QLineEdit *txtcodigo, *txtquantidade;
    QPushButton *btincluir, *btexcluir, *btdestinar, *btproducao, *btimpressao, *btconcluir, *btsair;
    // "Qtd. Produzida: " panel
    QFrame* pnlproduzida;
    QLineEdit* txtqtdproduzida;
    QPushButton *btconfirma, *btcancela;
    // "Destino da Entrada:" panel
    QFrame* pnldestino;
    QLineEdit *txtdeposito, *txtprateleiras;
    QPushButton *btconfirmar, *btcancelar;

    qint64 numero() const { return numero_; }
    const DataSet& itens() const { return itens_; }
    bool encerrado() const { return encerrado_; }

    void btnovaClick();
    void btabrirClick();
    void btabertasClick();
    void btincluirClick();
    void btexcluirClick();
    void Individual1Click();
    void Todos1Click();
    void btconfirmaClick();
    void btdestinarClick();
    void btconfirmarClick();
    void btconcluirClick();
    void Listagem1Click();
    void Pedido1Click();

protected:
    void primeiraExibicao() override;

private:
    bool abrir(qint64 numero);
    void carregarItens();
    void habilitar();
    int linhaAtual() const;
    bool txtcodigoExit();
    bool txtquantidadeExit();
    bool incluirItem();
    void destinoExit(bool noDeposito);

    qint64 numero_ = 0;
    bool aberto_ = false, encerrado_ = false;
    QString filialLote_, grade_ = QStringLiteral("nenhuma");
    DataSet itens_, produto_;
    DataSetModel* modelo_;
    ui::ConferenciaCampos* conferencias_;
};

// "Lote de produção não finalizados": the batches not concluded, and the raw materials their open
// items need ("&Listagem de matéria prima").
class T_frmproducaoaber : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmproducaoaber(QWidget* parent = nullptr);
    QTableView* DBGrid1;
    QPushButton *btlistagem, *btsair;
    const DataSet& lotes() const { return lotes_; }

protected:
    void primeiraExibicao() override;

private:
    DataSet lotes_;
    DataSetModel* modelo_;
};
