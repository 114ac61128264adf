/*
 * Calls the given front end and passes its return value through. Four platform error types each
 * become one prefixed line on the stream and exit code 2, while an exception matching none of them
 * travels on to the caller.
 */
#include "app/run_errors.h"

#include <ostream>

#include "platform/audio/audio_error.h"
#include "platform/render/render_error.h"
#include "platform/scene/data_error.h"
#include "platform/storage/storage_error.h"

namespace velkor {

int RunReportingErrors(std::ostream& err, const std::function<int()>& run) {
  try {
    return run();
  } catch (const platform::DataError& error) {
    err << "velkor: " << error.what() << '\n';
    return 2;
  } catch (const platform::AudioError& error) {
    err << "velkor: " << error.what() << '\n';
    return 2;
  } catch (const platform::RenderError& error) {
    err << "velkor: " << error.what() << '\n';
    return 2;
  } catch (const platform::StorageError& error) {
    err << "velkor: " << error.what() << '\n';
    return 2;
  }
}

}  // namespace velkor
