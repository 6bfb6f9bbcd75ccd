#pragma once
// "Controle de Devoluções últimos 10 dias": the return headers still open or of the last ten days,
// newest first; "Somente as abertas" lists only the open ones.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class QPushButton;
class QTableView;
class DataSetModel;

class T_frmContDevolucao : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmContDevolucao(QWidget* parent = nullptr);

    QTableView* DBGrid1;
    QPushButton *btAbertas, *btSair;
    DataSet ClientDataSetContDv;

    void carregar(bool somenteAbertas);

protected:
    void primeiraExibicao() override;

private:
    DataSetModel* modelo_;
};

namespace documentos {
// "Consultar Devolução - Cliente Empresa".
void abrirControleDevolucoes(QWidget* pai);
} // namespace documentos
