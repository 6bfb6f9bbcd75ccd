#pragma once
// "Pendências do Caixa Administrativo": the open pending items or those resolved today, with marks of
// this workstation and their running total, and each item's description in a small window.

#include "payables/CaixaAdm.h"
#include "platform/ui/Form.h"

class QLabel;
class QPushButton;
class QTableView;
class QStandardItemModel;

class T_frmpendencias : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmpendencias(payables::ListaPendencias qual, QWidget* parent = nullptr);

    QTableView* DBGrid1;
    QLabel *lblmarcado, *Label5, *lblvalor;
    QPushButton *BitBtn1, *btImprimir;
    Currency totalmarcados;
    QString mensagem;

    // Reads the list and its total; false (the error shown) when the database fails.
    bool carregar();
    const DataSet& linhas() const { return linhas_; }

    void btMarcaClick();
    void DBGrid1CellClick(int linha, int coluna);
    void BitBtn1Click();

    enum Coluna { ColMarca, ColData, ColValor, ColOrigem, ColDescricao, ColDataRes, ColConcluido };

protected:
    void reject() override;

private:
    void mostrar(int manterLinha);
    void mostrarDescricao();

    payables::ListaPendencias qual_;
    DataSet linhas_;
    QStandardItemModel* modelo_;
};
