#pragma once
// The database chooser of an installation with several databases: one row per line of ip.cnf with the
// company name of contfil.cnf for its database code. "Conectar" (or Enter) chooses the current row,
// "Sair" ends the program.

#include "platform/ui/Form.h"

#include <QString>
#include <vector>

class QTableWidget;
class QPushButton;
class QLabel;

class T_frmConexao : public ui::Form {
    Q_OBJECT
public:
    struct Entrada {
        QString host;        // 50
        QString banco;       // 15
        QString usuario;     // 15
        QString senha;       // 64
        QString empresa;     // 50
        QString chavemaster; // 50
        QString codigo;      // 2
    };
    static constexpr int MaximoEntradas = 256;

    explicit T_frmConexao(QWidget* parent = nullptr);

    // Entries indexed from 1 (Matriz[0] is unused), as the grid rows below the header.
    std::vector<Entrada> Matriz;
    int Selecionado = 0;
    bool sair = false; // "Sair" pressed (or the window closed another way)

    QTableWidget* GridConexoes;
    QPushButton* Fechar;
    QPushButton* BitBtn1;
    QLabel* lblTitulo;
    QLabel* lblProcesso;

    int numeroEntradas() const { return int(Matriz.size()) - 1; }
    // The entry chosen, or nullptr when none (Sair, or no row).
    const Entrada* escolhida() const;

    void FecharClick();
    void BitBtn1Click();

private:
    bool preencher();
};
