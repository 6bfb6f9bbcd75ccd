#pragma once
// "Perdas, doações, avarias ou consumo interno": the loss protocols. "&Nova" opens a protocol for the
// CFOP chosen, "Incluir &Item" adds its items through the entry window (T_frmPerdasDoacoes), "E&xcluir
// ítem" deletes one, "&Encerrar protocolo" lowers the stock by its items and closes it for good,
// "Im&primir" prints a closed one. The list button shows every protocol to open one.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class DataSetModel;
class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QTableView;

class T_frmContPerdas : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmContPerdas(QWidget* owner = nullptr);

    QLineEdit* txtNumero;
    QPushButton* btnNova;
    QPushButton* btnAbrir;
    QPushButton* SpeedButton1; // the protocol list
    QLineEdit* txtCFOP;
    QPushButton* btProcuraForn; // the CFOP picker
    QLineEdit* txtOperacao;
    QLineEdit* txtData;
    QLineEdit* txtNF;
    QLineEdit* txtSerie;
    QCheckBox* chkEncerrada;
    QTableView* gridItens;
    QPushButton* btnIncluir;
    QPushButton* btnImprimir;
    QPushButton* btnSair;
    QPushButton* btnFinalizar;
    QPushButton* btnExcluir;
    QFrame* pnlLista;
    QTableView* gridLista;
    QPushButton* btnSelecionar;
    QPushButton* btnFecharLista;

    // Loads the protocol of that number; false (the window as it was) when it has no header.
    bool AbrirProtocolo(qint64 numero);
    void btnNovaClick();
    void btnAbrirClick();
    void btnIncluirClick();
    void btnExcluirClick();
    void btnFinalizarClick();
    void btnImprimirClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool enterPressed(QWidget* focused) override;
    void primeiraExibicao() override;

private:
    void carregarItens();
    void estadoAberto(bool aberto);
    qint64 numeroAberto_ = 0;
    DataSet cabecalho_;
    DataSet itens_;
    DataSet lista_;
    DataSetModel* modeloItens_;
    DataSetModel* modeloLista_;
};
