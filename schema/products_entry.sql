-- Product entry: what the new-product, edit and grade screens write beyond the product tables.

-- Number of registered rows of the product tables, kept by AtualizarQdtRegistros after each new
-- product (the register shows it without counting the tables).
CREATE TABLE IF NOT EXISTS qtdregistros (
  tabela VARCHAR(30) NOT NULL PRIMARY KEY,
  quantidade INT NOT NULL DEFAULT 0,
  atualizado DATETIME NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Grade quantities of a goods-receipt item, written by the grade quantity dialog when it distributes
-- a received quantity over the variants; purchasing posts them with the receipt.
CREATE TABLE IF NOT EXISTS entradagrade (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  numero VARCHAR(20) NOT NULL DEFAULT '',
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  codigo VARCHAR(20) NOT NULL DEFAULT '',
  descricaograde VARCHAR(10) NOT NULL DEFAULT '',
  grade VARCHAR(20) NOT NULL DEFAULT '',
  codigograde VARCHAR(20) NOT NULL DEFAULT '',
  descricao VARCHAR(50) NOT NULL DEFAULT '',
  quantidade DECIMAL(12,2) NOT NULL DEFAULT 0,
  origem VARCHAR(20) NOT NULL DEFAULT '',
  KEY ix_entradagrade_numero (numero, codigo, codigofilial)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

DELIMITER $$
-- Recounts the rows of both product tables (deleted products included: they keep their rows).
CREATE OR REPLACE PROCEDURE AtualizarQdtRegistros()
BEGIN
  INSERT INTO qtdregistros (tabela, quantidade, atualizado)
    SELECT 'produtos', COUNT(*), NOW() FROM produtos
  ON DUPLICATE KEY UPDATE quantidade = VALUES(quantidade), atualizado = VALUES(atualizado);
  INSERT INTO qtdregistros (tabela, quantidade, atualizado)
    SELECT 'produtosfilial', COUNT(*), NOW() FROM produtosfilial
  ON DUPLICATE KEY UPDATE quantidade = VALUES(quantidade), atualizado = VALUES(atualizado);
END$$
DELIMITER ;
