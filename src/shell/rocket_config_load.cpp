#include "shell/rocket_config_load.h"

#include "common/input_file.h"
#include "common/notifier.h"
#include "common/text_format.h"
#include "model/rocket_config.h"
#include "model/rocket_model.h"
#include "motors/motor_file.h"
#include "shell/program_state.h"

namespace altiq {

bool read_rocket_config(ProgramState& state, std::FILE* file, const std::string& file_name,
                        int ignore_missing_motor, Notifier& notifier, ConfigRefusal* refusal) {
    if (file == nullptr) return false;
    LineReader reader;
    reader.file = file;
    reader.byte_limit = kConfigMaxBytes;
    RocketConfig config;
    if (!parse_rocket_config(reader, file_name, state.catalogues.motors, state.catalogues.vendors,
                             ignore_missing_motor, notifier, config, refusal)) {
        return false;
    }
    discard_flight(state);
    commit_rocket_config(config, state.document.rocket, state.document.korvalin,
                         state.document.recovery);
    recompute_rocket(state.rocket_records(), notifier);
    return true;
}

ConfigLoadResult load_rocket_config(ProgramState& state, const std::string& path,
                                    int ignore_missing_motor, Notifier& notifier,
                                    ConfigRefusal* refusal) {
    const InputFile input = open_input_file(path);
    if (input.not_regular()) {
        // Something is there, so it is refused as the reader refuses any other non-configuration.
        const std::string text = format("<%s> is not a Altiq Config file...(%s)",
                                        printable_text(path).c_str(), input.reason().c_str());
        notifier.warn("Uh Oh", text);
        if (refusal != nullptr) *refusal = {text, 0, true};
        return ConfigLoadResult::failed;
    }
    if (!input) {
        if (refusal != nullptr) *refusal = {input.reason(), 0, false};
        return ConfigLoadResult::not_opened;
    }
    const bool loaded =
        read_rocket_config(state, input.get(), path, ignore_missing_motor, notifier, refusal);
    return loaded ? ConfigLoadResult::loaded : ConfigLoadResult::failed;
}

}  // namespace altiq
