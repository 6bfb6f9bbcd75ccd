-- Index of the register's word-anywhere description search ("%text%").
--
-- A LIKE with "%" in front cannot use the description index, so it reads the branch's products one by
-- one. produtostrigramas holds, for every row of both product tables, each 3-character piece of its
-- description without a blank, with a copy of the whole description, keyed so that the rows of one
-- piece come in the list's order (description, code). The search reads the rows of one piece of the
-- typed text in that order, checks the pattern on the copy, and checks it again on the product row, up
-- to the limit: the rows found, their order and the limit are those of the plain LIKE. The pieces and
-- the copy have the collation of produtos.descricao (the tables' default, utf8mb4_general_ci), so they
-- compare as the LIKE compares: without regard to case or accents. (Pieces with a blank join words;
-- they are the commonest and are left out: a text made only of such pieces is searched without the
-- index.)
--
-- produtostrigramasamostra holds the pieces of one product row in 32 (by a hash of the code); the
-- search looks there for the pieces of the typed text that are not common, and reads one of them.
--
-- Triggers on both product tables keep the two tables in step with every posting that writes a product
-- row, its code, branch or description.

DELIMITER $$
CREATE OR REPLACE PROCEDURE IndexarTrigramasProduto(pTabela VARCHAR(14), pFilial VARCHAR(5), pCodigo VARCHAR(20),
                                                    pDescricao VARCHAR(50))
BEGIN
  INSERT INTO produtostrigramas (tabela, filial, trigrama, descricaoproduto, codigoproduto)
    SELECT pTabela, pFilial, SUBSTRING(pDescricao, n.i, 3), pDescricao, pCodigo
    FROM (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < CHAR_LENGTH(pDescricao) - 2)
          SELECT i FROM n) n
    WHERE n.i <= CHAR_LENGTH(pDescricao) - 2 AND INSTR(SUBSTRING(pDescricao, n.i, 3), ' ') = 0
  ON DUPLICATE KEY UPDATE descricaoproduto = VALUES(descricaoproduto);
  IF CRC32(pCodigo) % 32 = 0 THEN
    INSERT INTO produtostrigramasamostra (tabela, filial, trigrama, codigoproduto)
      SELECT pTabela, pFilial, SUBSTRING(pDescricao, n.i, 3), pCodigo
      FROM (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < CHAR_LENGTH(pDescricao) - 2)
            SELECT i FROM n) n
      WHERE n.i <= CHAR_LENGTH(pDescricao) - 2 AND INSTR(SUBSTRING(pDescricao, n.i, 3), ' ') = 0
    ON DUPLICATE KEY UPDATE codigoproduto = VALUES(codigoproduto);
  END IF;
END$$

CREATE OR REPLACE PROCEDURE RemoverTrigramasProduto(pTabela VARCHAR(14), pFilial VARCHAR(5), pCodigo VARCHAR(20),
                                                    pDescricao VARCHAR(50))
BEGIN
  DELETE t FROM produtostrigramas t
    JOIN (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < CHAR_LENGTH(pDescricao) - 2)
          SELECT i FROM n) n
      ON n.i <= CHAR_LENGTH(pDescricao) - 2 AND INSTR(SUBSTRING(pDescricao, n.i, 3), ' ') = 0
     AND t.tabela = pTabela AND t.filial = pFilial AND t.trigrama = SUBSTRING(pDescricao, n.i, 3)
     AND t.descricaoproduto = pDescricao AND t.codigoproduto = pCodigo;
  IF CRC32(pCodigo) % 32 = 0 THEN
    DELETE a FROM produtostrigramasamostra a
      JOIN (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < CHAR_LENGTH(pDescricao) - 2)
            SELECT i FROM n) n
        ON n.i <= CHAR_LENGTH(pDescricao) - 2 AND INSTR(SUBSTRING(pDescricao, n.i, 3), ' ') = 0
       AND a.tabela = pTabela AND a.filial = pFilial AND a.trigrama = SUBSTRING(pDescricao, n.i, 3)
       AND a.codigoproduto = pCodigo;
  END IF;
END$$

CREATE OR REPLACE TRIGGER produtos_trigramas_ai AFTER INSERT ON produtos FOR EACH ROW
  CALL IndexarTrigramasProduto('produtos', NEW.codigofilial, NEW.codigo, NEW.descricao)$$

-- A sale's stock update leaves the description alone and costs one comparison here.
CREATE OR REPLACE TRIGGER produtos_trigramas_au AFTER UPDATE ON produtos FOR EACH ROW
BEGIN
  IF BINARY OLD.descricao <> BINARY NEW.descricao OR BINARY OLD.codigo <> BINARY NEW.codigo
     OR BINARY OLD.codigofilial <> BINARY NEW.codigofilial THEN
    CALL RemoverTrigramasProduto('produtos', OLD.codigofilial, OLD.codigo, OLD.descricao);
    CALL IndexarTrigramasProduto('produtos', NEW.codigofilial, NEW.codigo, NEW.descricao);
  END IF;
END$$

CREATE OR REPLACE TRIGGER produtos_trigramas_ad AFTER DELETE ON produtos FOR EACH ROW
  CALL RemoverTrigramasProduto('produtos', OLD.codigofilial, OLD.codigo, OLD.descricao)$$

CREATE OR REPLACE TRIGGER produtosfilial_trigramas_ai AFTER INSERT ON produtosfilial FOR EACH ROW
  CALL IndexarTrigramasProduto('produtosfilial', NEW.codigofilial, NEW.codigo, NEW.descricao)$$

CREATE OR REPLACE TRIGGER produtosfilial_trigramas_au AFTER UPDATE ON produtosfilial FOR EACH ROW
BEGIN
  IF BINARY OLD.descricao <> BINARY NEW.descricao OR BINARY OLD.codigo <> BINARY NEW.codigo
     OR BINARY OLD.codigofilial <> BINARY NEW.codigofilial THEN
    CALL RemoverTrigramasProduto('produtosfilial', OLD.codigofilial, OLD.codigo, OLD.descricao);
    CALL IndexarTrigramasProduto('produtosfilial', NEW.codigofilial, NEW.codigo, NEW.descricao);
  END IF;
END$$

CREATE OR REPLACE TRIGGER produtosfilial_trigramas_ad AFTER DELETE ON produtosfilial FOR EACH ROW
  CALL RemoverTrigramasProduto('produtosfilial', OLD.codigofilial, OLD.codigo, OLD.descricao)$$

-- Creates the two tables and fills them from the product rows already there, when they are new (or
-- empty: a fill that did not finish). The triggers above exist before, so a row written meanwhile is
-- in the tables too; the fill merges with it. descricaoproduto has the width of produtos.descricao.
CREATE OR REPLACE PROCEDURE CriarProdutosTrigramas()
BEGIN
  DECLARE nova INT DEFAULT 0;
  IF NOT EXISTS (SELECT 1 FROM information_schema.tables
                 WHERE table_schema = DATABASE() AND table_name = 'produtostrigramas') THEN
    SET nova = 1;
  END IF;
  CREATE TABLE IF NOT EXISTS produtostrigramas (
    tabela ENUM('produtos','produtosfilial') NOT NULL,
    filial VARCHAR(5) NOT NULL,
    trigrama VARCHAR(3) NOT NULL,
    descricaoproduto VARCHAR(50) NOT NULL,
    codigoproduto VARCHAR(20) NOT NULL,
    PRIMARY KEY (tabela, filial, trigrama, descricaoproduto, codigoproduto)
  ) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
  CREATE TABLE IF NOT EXISTS produtostrigramasamostra (
    tabela ENUM('produtos','produtosfilial') NOT NULL,
    filial VARCHAR(5) NOT NULL,
    trigrama VARCHAR(3) NOT NULL,
    codigoproduto VARCHAR(20) NOT NULL,
    PRIMARY KEY (tabela, filial, trigrama, codigoproduto)
  ) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
  IF nova = 1 OR NOT EXISTS (SELECT 1 FROM produtostrigramas) THEN
    INSERT INTO produtostrigramas (tabela, filial, trigrama, descricaoproduto, codigoproduto)
      SELECT p.tabela, p.filial, SUBSTRING(p.descricao, n.i, 3), p.descricao, p.codigo
      FROM (SELECT 'produtos' AS tabela, codigofilial AS filial, codigo, descricao FROM produtos
            UNION ALL SELECT 'produtosfilial', codigofilial, codigo, descricao FROM produtosfilial) p
      JOIN (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 255) SELECT i FROM n) n
        ON n.i <= CHAR_LENGTH(p.descricao) - 2 AND INSTR(SUBSTRING(p.descricao, n.i, 3), ' ') = 0
    ON DUPLICATE KEY UPDATE descricaoproduto = VALUES(descricaoproduto);
  END IF;
  IF nova = 1 OR NOT EXISTS (SELECT 1 FROM produtostrigramasamostra) THEN
    INSERT INTO produtostrigramasamostra (tabela, filial, trigrama, codigoproduto)
      SELECT tabela, filial, trigrama, codigoproduto FROM produtostrigramas WHERE CRC32(codigoproduto) % 32 = 0
    ON DUPLICATE KEY UPDATE codigoproduto = VALUES(codigoproduto);
  END IF;
END$$
DELIMITER ;

CALL CriarProdutosTrigramas();
