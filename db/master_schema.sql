-- Master database: the shared library and the login tables, for MariaDB 10.x / MySQL 8.
--
-- Load into an empty database (it creates no database itself):
--     CREATE DATABASE zemra_master CHARACTER SET utf8mb4 COLLATE utf8mb4_bin;
--     mariadb zemra_master < master_schema.sql && mariadb zemra_master < master_seed.sql
--
-- Rules the program relies on:
--  * Every table is utf8mb4_bin, so names and login data compare case-sensitively, as in a
--    project file.
--  * The server runs in strict mode: every column an INSERT of the program leaves out is
--    nullable or has a default. A new footprint or padstack row waits for review: review
--    state 1 (pending) and active flag 0.
--  * The program inserts a footprint or padstack revision in review state 0 while its pin or
--    layer rows are still arriving, and sets it to 1 once the last one is in. A row left in
--    state 0 (an upload cut off mid-way) has no `review_status` entry: no list shows it and the
--    review does not approve it.
--  * A name is not unique: one row per uploaded revision.

SET NAMES utf8mb4 COLLATE utf8mb4_bin;

-- Library tables ------------------------------------------------------------------------------

CREATE TABLE `01_pad_master` (
    `pad_id`                   INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    `pad_name`                 VARCHAR(255) NOT NULL DEFAULT '',
    `zem_unit_id`              INT NULL,
    `zempad_mnttype_id`        INT NULL,
    `zempad_shape_id`          INT NULL,
    `diameter`                 DOUBLE NULL,
    `width`                    DOUBLE NULL,
    `height`                   DOUBLE NULL,
    `cornerradiuschamfer`      DOUBLE NULL,
    `corner_radius_percentage` DOUBLE NULL,
    `cornerleftright`          DOUBLE NULL,
    `sidecount`                INT NULL,
    `thickness`                DOUBLE NULL,
    `spokecount`               INT NULL,
    `spokewidth`               DOUBLE NULL,
    `spokeangle`               INT NULL,
    `offsetx`                  DOUBLE NULL,
    `offsety`                  DOUBLE NULL,
    `drillchar`                VARCHAR(255) NULL,
    `drillcharsize`            DOUBLE NULL,
    `tolerancep`               DOUBLE NULL,
    `tolerancen`               DOUBLE NULL,
    `plated`                   VARCHAR(64) NULL,
    `pasteexpansion`           DOUBLE NULL,
    `maskexpansion`            DOUBLE NULL,
    `innerdia`                 DOUBLE NULL,
    `keepout_obstruct_type`    INT NULL,
    `revision_number`          INT NOT NULL DEFAULT 1,
    `usr_id`                   INT NOT NULL DEFAULT 0,
    `pad_id_local`             INT NOT NULL DEFAULT 0,
    KEY `idx_01_pad_master_name` (`pad_name`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_bin;

CREATE TABLE `05_padstack_master` (
    `pds_reg_id`        INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    `pds_name`          VARCHAR(255) NOT NULL DEFAULT '',
    `zempds_mnt_id`     INT NULL,
    `revision_number`   INT NOT NULL DEFAULT 1,
    `user_id`           INT NOT NULL DEFAULT 0,
    `date_time`         VARCHAR(32) NULL,
    `pds_review_status` INT NOT NULL DEFAULT 1,
    `pds_active_status` INT NOT NULL DEFAULT 0,
    `pds_reg_id_local`  INT NOT NULL DEFAULT 0,
    KEY `idx_05_padstack_master_name` (`pds_name`),
    KEY `idx_05_padstack_master_review` (`pds_review_status`, `pds_active_status`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_bin;

CREATE TABLE `06_padstack_detail` (
    `pds_reg_id`      INT NOT NULL,
    `zempds_layer_id` INT NOT NULL,
    `seq_id`          INT NOT NULL DEFAULT 0,
    `pad_id`          INT NOT NULL,
    KEY `idx_06_padstack_detail_pds` (`pds_reg_id`),
    KEY `idx_06_padstack_detail_pad` (`pad_id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_bin;

CREATE TABLE `14_fp_master` (
    `fp_reg_id`       INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    `fp_name`         VARCHAR(255) NOT NULL DEFAULT '',
    `zemfp_mnt_id`    INT NULL,
    `zemfp_pkg_id`    INT NULL,
    `comp_height`     DOUBLE NULL,
    `zem_unit_id`     INT NULL,
    `total_pins`      INT NULL,
    `source`          TEXT NULL,
    `revision_number` INT NOT NULL DEFAULT 1,
    `user_id`         INT NOT NULL DEFAULT 0,
    `date_time`       VARCHAR(32) NULL,
    `review_status`   INT NOT NULL DEFAULT 1,
    `active_status`   INT NOT NULL DEFAULT 0,
    `fp_reg_id_local` INT NOT NULL DEFAULT 0,
    KEY `idx_14_fp_master_name` (`fp_name`),
    KEY `idx_14_fp_master_review` (`review_status`, `active_status`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_bin;

CREATE TABLE `15_fp_detail` (
    `fp_reg_id`        INT NOT NULL,
    `pds_reg_id`       INT NOT NULL,
    `st_id`            INT NOT NULL DEFAULT 1,
    `point_x`          DOUBLE NULL,
    `point_y`          DOUBLE NULL,
    `pinname`          VARCHAR(255) NULL,
    `orientation`      DOUBLE NULL,
    `zemfp_mntside_id` INT NULL,
    KEY `idx_15_fp_detail_fp` (`fp_reg_id`),
    KEY `idx_15_fp_detail_pds` (`pds_reg_id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_bin;

-- What became of a revision ------------------------------------------------------------------
--
-- One row for each footprint or padstack revision that the review took out of its way (review
-- state 3), written by the review step that did it, in the step's own transaction. Downloads
-- never write here (the `_local` columns are theirs), and a program that does not know the table
-- never reads it. db/master_upgrade.sql gives it to a master made before it (keep the two
-- definitions the same). A revision in state 3 without a row here left review without a record
-- of how (a program of an earlier version, which does not know the table, took it out of the
-- way): nothing is read into that, it is neither rejected nor replaced as far as the master knows.
--   item_kind       'footprint' (a row of `14_fp_master`) or 'padstack' (of `05_padstack_master`)
--   revision_id     that row's fp_reg_id or pds_reg_id
--   fate            'rejected'  a reviewer rejected it
--                   'replaced'  it was approved, and successor_id became active in its place
--                   'carried'   it waited on an older line than the active revision; its
--                               approval made it revision successor_id on the current line,
--                               approved there
--   successor_id    the revision of the same table that replaced or carries it; 0 for 'rejected',
--                   and for 'replaced' where the master does not show which (db/master_upgrade.sql)
--   successor_made  1 where the review made successor_id out of this revision: a carry, or a
--                   footprint's new revision for a padstack approval. That revision is this one's
--                   upload gone on, not an upload of its own. 0 where the successor was uploaded.
--   usr_id          the reviewer (`user_dtls`) whose step it was; 0 where nobody is known
--   date_time       when, as the upload times are written; NULL where not known
CREATE TABLE `16_revision_fate` (
    `fate_id`        INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    `item_kind`      VARCHAR(16) NOT NULL,
    `revision_id`    INT NOT NULL,
    `fate`           VARCHAR(16) NOT NULL,
    `successor_id`   INT NOT NULL DEFAULT 0,
    `successor_made` INT NOT NULL DEFAULT 0,
    `usr_id`         INT NOT NULL DEFAULT 0,
    `date_time`      VARCHAR(32) NULL,
    UNIQUE KEY `idx_16_revision_fate_revision` (`item_kind`, `revision_id`),
    KEY `idx_16_revision_fate_successor` (`item_kind`, `successor_id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_bin;

-- Review states -------------------------------------------------------------------------------

CREATE TABLE `review_status` (
    `status_id`   INT NOT NULL PRIMARY KEY,
    `status_name` VARCHAR(64) NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_bin;

-- Login: users, groups and permissions (filled by the administration) ------------------------

CREATE TABLE `user_dtls` (
    `usr_id`    INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    `login_key` VARCHAR(255) NOT NULL,
    `password`  VARCHAR(255) NOT NULL DEFAULT '',
    KEY `idx_user_dtls_login` (`login_key`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_bin;

CREATE TABLE `usr_grp_dtls` (
    `usr_grp_id`   INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    `usr_grp_name` VARCHAR(255) NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_bin;

CREATE TABLE `usr_grp_mapping` (
    `usr_id`     INT NOT NULL,
    `usr_grp_id` INT NOT NULL,
    KEY `idx_usr_grp_mapping_usr` (`usr_id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_bin;

CREATE TABLE `permission` (
    `permission_id`   INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    `permission_name` VARCHAR(255) NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_bin;

CREATE TABLE `usr_grp_permission_mapping` (
    `usr_grp_id`    INT NOT NULL,
    `permission_id` INT NOT NULL,
    KEY `idx_usr_grp_permission_mapping_grp` (`usr_grp_id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_bin;
