#pragma once
// "Factoring - Relação de títulos / cheques": the cheques of one customer bought at a discount. The
// batch is the workstation's "Troca CH" work rows; "&Digitar" adds cheques, "&Excluir" removes one,
// "&Imprimir" lists them, "&Processar" records the batch as one document (with a class when the branch
// has classes).

#include "core/Sessao.h"
#include "credit/Factoring.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class DataSetModel;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableView;

class T_frmfactoring : public ui::Form {
    Q_OBJECT
public:
    // The customer's full row (the list loads it).
    explicit T_frmfactoring(const DataSet& cliente, QWidget* owner = nullptr);

    Currency Total, Juros, Liquido;
    QString mensagem;
    int documento = 0; // the batch recorded

    QTableView* DBGrid1;
    QLabel *lblTotal, *lblJuros, *lblLiquido;
    QPushButton *btDigitar, *btExcluir, *btImprimir, *btProcessar, *btFechar;
    QGroupBox* PnlFec;
    QComboBox* cboclasse;
    QPushButton *btConfirmar, *btCancelar;

    void abrirLote();
    void btDigitarClick();
    void btExcluirClick();
    void btImprimirClick();
    void btProcessarClick();
    void btConfirmarClick();

protected:
    void primeiraExibicao() override;

private:
    credito::ClienteRecebimento cliente_;
    Sessao sessao_;
    DataSet lote_;
    DataSetModel* model_;
};
