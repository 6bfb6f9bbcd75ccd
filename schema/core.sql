-- Application core: schema update records, markers of operations in progress.

CREATE TABLE IF NOT EXISTS modistru (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  data DATETIME NULL,
  versao VARCHAR(10) NOT NULL DEFAULT '',
  commando LONGTEXT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS versao (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  versao VARCHAR(10) NOT NULL DEFAULT '',
  dataatualizacao DATETIME NULL,
  ipatualizacao VARCHAR(15) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Markers of multi-step operations in progress, per workstation and operator.
CREATE TABLE IF NOT EXISTS processo (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ip VARCHAR(15) NOT NULL DEFAULT '',
  operador VARCHAR(20) NOT NULL DEFAULT '',
  processo VARCHAR(60) NOT NULL DEFAULT '',
  documento BIGINT NOT NULL DEFAULT 0,
  data DATE NULL,
  hora TIME NULL,
  codigofilial VARCHAR(5) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Access log: one row per login.
CREATE TABLE IF NOT EXISTS acessooperadores (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  operador VARCHAR(20) NOT NULL DEFAULT '',
  data DATE NULL,
  hora TIME NULL,
  ip VARCHAR(15) NOT NULL DEFAULT '',
  usuarioBD VARCHAR(40) NOT NULL DEFAULT '',
  mac VARCHAR(20) NOT NULL DEFAULT '',
  KEY acessooperadores_operador_data (operador, data)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Notices on what is new in a program version, per screen, and who has read them.
CREATE TABLE IF NOT EXISTS mensagematualizacao (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  mensagem TEXT NULL,
  versao VARCHAR(10) NOT NULL DEFAULT '',
  form VARCHAR(60) NOT NULL DEFAULT '',
  KEY mensagematualizacao_versao_form (versao, form)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS mensagematualizacaolida (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  idmensagem INT NOT NULL DEFAULT 0,
  operador VARCHAR(20) NOT NULL DEFAULT '',
  data DATE NULL,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  KEY mensagematualizacaolida_msg (idmensagem, codigofilial, operador)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Batch keys (interpolador): a posting that writes rows into several tables stamps them all with one
-- key, and a reversal finds them by it. Each key is the counter of a row inserted here (the row is
-- deleted again at once; the counter never goes back), so two postings never share a key, whatever
-- the workstation or the day.
CREATE TABLE IF NOT EXISTS interpoladores (
  id BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The schema the database was last brought to: the digest of the program's schema files, written
-- last by the start-up that applied them. A start whose files give the same digest does no schema
-- work at all.
CREATE TABLE IF NOT EXISTS esquemaaplicado (
  id INT NOT NULL PRIMARY KEY,
  resumo CHAR(64) NOT NULL DEFAULT '',
  aplicadoem DATETIME NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- What the schema update could not do on the data it found (a unique key that the rows do not allow),
-- for the start-up log: one row per refusal.
CREATE TABLE IF NOT EXISTS esquemaavisos (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  data DATETIME NULL,
  aviso TEXT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

DELIMITER $$

-- Adds a unique key to a table of an existing database only when its rows allow it: when two rows
-- share the key's values the key is left out and a notice names those values, so the start goes on
-- with the data the registers allowed. pTabela, pChave and pColunas are fixed text of the schema files.
CREATE OR REPLACE PROCEDURE ChaveUnicaSePossivel(IN pTabela VARCHAR(64), IN pChave VARCHAR(64),
                                                 IN pColunas VARCHAR(200))
BEGIN
  IF NOT EXISTS (SELECT 1 FROM information_schema.statistics
                  WHERE table_schema = DATABASE() AND table_name = pTabela AND index_name = pChave) THEN
    SET @esq_repetidos = NULL;
    SET @esq_sql = CONCAT('SELECT GROUP_CONCAT(r SEPARATOR ''; '') INTO @esq_repetidos FROM (SELECT CONCAT(CONCAT_WS('','', ',
                          pColunas, '), '' ('', COUNT(*), '' linhas)'') r FROM `', pTabela, '` GROUP BY ',
                          pColunas, ' HAVING COUNT(*) > 1 LIMIT 20) t');
    PREPARE esq_stmt FROM @esq_sql;
    EXECUTE esq_stmt;
    DEALLOCATE PREPARE esq_stmt;
    IF @esq_repetidos IS NULL THEN
      SET @esq_sql = CONCAT('ALTER TABLE `', pTabela, '` ADD UNIQUE KEY IF NOT EXISTS `', pChave, '` (', pColunas, ')');
      PREPARE esq_stmt FROM @esq_sql;
      EXECUTE esq_stmt;
      DEALLOCATE PREPARE esq_stmt;
    ELSE
      INSERT INTO esquemaavisos (data, aviso)
      VALUES (NOW(), CONCAT('Chave única ', pChave, ' (', pColunas, ') não criada em ', pTabela,
                            ': valores repetidos ', @esq_repetidos));
    END IF;
  END IF;
END$$

-- Turns the unique key pChave of pTabela on columns that never hold NULL into the table's primary key,
-- where the table has none (a cluster node applies a row change by the row's key).
CREATE OR REPLACE PROCEDURE ChavePrimariaDaChaveUnica(IN pTabela VARCHAR(64), IN pChave VARCHAR(64),
                                                      IN pColunas VARCHAR(200))
BEGIN
  IF NOT EXISTS (SELECT 1 FROM information_schema.statistics
                  WHERE table_schema = DATABASE() AND table_name = pTabela AND index_name = 'PRIMARY') THEN
    SET @esq_sql = CONCAT('ALTER TABLE `', pTabela, '` DROP INDEX IF EXISTS `', pChave, '`, ADD PRIMARY KEY (',
                          pColunas, ')');
    PREPARE esq_stmt FROM @esq_sql;
    EXECUTE esq_stmt;
    DEALLOCATE PREPARE esq_stmt;
  END IF;
END$$

DELIMITER ;

-- Running numbers that are stored (codes of registers, numbers of documents), one row per counter and
-- key (a table, a branch...). A number is taken by one statement that moves the row on with
-- LAST_INSERT_ID(n + 1): two workstations at the same moment get two numbers, never one.
CREATE TABLE IF NOT EXISTS contadores (
  nome VARCHAR(40) NOT NULL,
  chave VARCHAR(40) NOT NULL DEFAULT '',
  valor BIGINT NOT NULL DEFAULT 0,
  PRIMARY KEY (nome, chave)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
